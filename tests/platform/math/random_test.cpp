#include "platform/math/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace meteors {
namespace {

constexpr std::uint32_t kLargestDraw = (1u << 24) - 1;
constexpr int kDraws = 2000;

struct UnitCase {
  std::uint32_t draw;
  float unit;
};

class UnitFromDrawTest : public ::testing::TestWithParam<UnitCase> {};

TEST_P(UnitFromDrawTest, MapsTheDrawOntoTheClosedUnitRange) {
  EXPECT_FLOAT_EQ(Random::UnitFromDraw(GetParam().draw), GetParam().unit);
}

INSTANTIATE_TEST_SUITE_P(Draws, UnitFromDrawTest,
                         ::testing::Values(UnitCase{0, 0.0f}, UnitCase{kLargestDraw, 1.0f},
                                           UnitCase{kLargestDraw / 2, 0.5f},
                                           UnitCase{kLargestDraw / 4, 0.25f}));

TEST(RandomTest, BothEndsOfTheUnitRangeAreExact) {
  EXPECT_EQ(Random::UnitFromDraw(0), 0.0f);
  EXPECT_EQ(Random::UnitFromDraw(kLargestDraw), 1.0f);
  EXPECT_LT(Random::UnitFromDraw(kLargestDraw - 1), 1.0f);
}

struct RangeCase {
  float min;
  float max;
};

class FloatRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(FloatRangeTest, ReachesBothEndsExactly) {
  const auto [min, max] = GetParam();
  EXPECT_EQ(Random::Interpolate(min, max, Random::UnitFromDraw(0)), min);
  EXPECT_EQ(Random::Interpolate(min, max, Random::UnitFromDraw(kLargestDraw)), max);
}

TEST_P(FloatRangeTest, DrawsStayInsideTheClosedRange) {
  const auto [min, max] = GetParam();
  const float low = std::min(min, max), high = std::max(min, max);
  Random random(11);
  for (int i = 0; i < kDraws; ++i) {
    const float value = random.Range(min, max);
    ASSERT_GE(value, low);
    ASSERT_LE(value, high);
  }
}

INSTANTIATE_TEST_SUITE_P(Ranges, FloatRangeTest,
                         ::testing::Values(RangeCase{0, 1}, RangeCase{-3.7f, 2.1f},
                                           RangeCase{0.1f, 0.3f}, RangeCase{-1e30f, 1},
                                           RangeCase{-8, -8}, RangeCase{5, -5}));

struct IntCase {
  int min;
  int max;
  std::set<int> values;  // every value the range can give
};

class IntRangeTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntRangeTest, GivesExactlyTheValuesOfTheHalfOpenRange) {
  const IntCase& c = GetParam();
  Random random(5);
  std::set<int> seen;
  for (int i = 0; i < kDraws; ++i) seen.insert(random.Range(c.min, c.max));
  EXPECT_EQ(seen, c.values);
}

INSTANTIATE_TEST_SUITE_P(Ranges, IntRangeTest,
                         ::testing::Values(IntCase{0, 3, {0, 1, 2}}, IntCase{-2, 1, {-2, -1, 0}},
                                           IntCase{0, 1, {0}}, IntCase{0, 0, {0}},
                                           IntCase{4, 4, {4}}, IntCase{7, 2, {7}},
                                           IntCase{-1, -5, {-1}}));

std::vector<float> Sequence(Random& random) {
  std::vector<float> values;
  for (int i = 0; i < 32; ++i) {
    values.push_back(random.Range(0.0f, 1.0f));
    values.push_back(static_cast<float>(random.Range(0, 1000)));
  }
  return values;
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
  Random first(42), second(42), other(43);
  const std::vector<float> expected = Sequence(first);
  EXPECT_EQ(Sequence(second), expected);
  EXPECT_NE(Sequence(other), expected);

  other.Seed(42);
  EXPECT_EQ(Sequence(other), expected);
}

}  // namespace
}  // namespace meteors
