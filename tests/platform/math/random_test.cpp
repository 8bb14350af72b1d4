/*
 * Checks how random draws become numbers. A raw draw is mapped to a unit value from 0 to 1, both
 * included, which is then interpolated between two floats. Those steps are tested apart with
 * chosen draws, because random draws would hardly ever hit the exact ends. The ranges are then
 * sampled through seeded generators, so a failure repeats on every run.
 */
#include "platform/math/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "support/case_name.h"

namespace meteors {
namespace {

// Draws have 24 bits, from 0 to 16777215, and a float holds each of these whole numbers exactly.
constexpr std::uint32_t kLargestDraw = (1u << 24) - 1;
// With this many draws, missing one of the few values of an integer range is practically
// impossible.
constexpr int kDraws = 2000;

struct UnitCase {
  const char* name;
  std::uint32_t draw;
  float unit;
};

class UnitFromDrawTest : public ::testing::TestWithParam<UnitCase> {};

TEST_P(UnitFromDrawTest, MapsTheDrawOntoTheClosedUnitRange) {
  EXPECT_FLOAT_EQ(Random::UnitFromDraw(GetParam().draw), GetParam().unit);
}

// Integer division makes the halfway draw 8388607, just under half of 16777215. The result is
// therefore a hair below 0.5, which the float comparison accepts.
INSTANTIATE_TEST_SUITE_P(Draws, UnitFromDrawTest,
                         ::testing::Values(UnitCase{"SmallestIsZero", 0, 0.0f},
                                           UnitCase{"LargestIsOne", kLargestDraw, 1.0f},
                                           UnitCase{"HalfwayIsAHalf", kLargestDraw / 2, 0.5f},
                                           UnitCase{"QuarterIsAQuarter", kLargestDraw / 4, 0.25f}),
                         CaseName());

TEST(RandomTest, BothEndsOfTheUnitRangeAreExact) {
  EXPECT_EQ(Random::UnitFromDraw(0), 0.0f);
  EXPECT_EQ(Random::UnitFromDraw(kLargestDraw), 1.0f);
  EXPECT_LT(Random::UnitFromDraw(kLargestDraw - 1), 1.0f);
}

struct RangeCase {
  const char* name;
  float min;
  float max;
};

class FloatRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(FloatRangeTest, ReachesBothEndsExactly) {
  const float min = GetParam().min, max = GetParam().max;
  EXPECT_EQ(Random::Interpolate(min, max, Random::UnitFromDraw(0)), min);
  // Exact equality matters here. For "Huge", min + (max - min) * 1 would give 0 instead of 1,
  // because the 1 is lost beside 1e30.
  EXPECT_EQ(Random::Interpolate(min, max, Random::UnitFromDraw(kLargestDraw)), max);
}

TEST_P(FloatRangeTest, DrawsStayInsideTheClosedRange) {
  const float min = GetParam().min, max = GetParam().max;
  // The ends may come reversed, as in 5 to -5, so they are sorted before the bounds are checked.
  const float low = std::min(min, max), high = std::max(min, max);
  Random random(11);
  for (int i = 0; i < kDraws; ++i) {
    const float value = random.Range(min, max);
    ASSERT_GE(value, low);
    ASSERT_LE(value, high);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, FloatRangeTest,
    ::testing::Values(RangeCase{"Unit", 0, 1}, RangeCase{"AcrossZero", -3.7f, 2.1f},
                      RangeCase{"Narrow", 0.1f, 0.3f}, RangeCase{"Huge", -1e30f, 1},
                      RangeCase{"SinglePoint", -8, -8}, RangeCase{"Reversed", 5, -5}),
    CaseName());

struct IntCase {
  const char* name;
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
  // Comparing sets proves both that no value falls outside the range and that none is left out.
  EXPECT_EQ(seen, c.values);
}

// The upper end is excluded, so 0 to 3 gives 0, 1 and 2. An empty or reversed range gives its
// first argument: 7 to 2 gives 7.
INSTANTIATE_TEST_SUITE_P(
    Ranges, IntRangeTest,
    ::testing::Values(IntCase{"ThreeValues", 0, 3, {0, 1, 2}},
                      IntCase{"AcrossZero", -2, 1, {-2, -1, 0}}, IntCase{"OneValue", 0, 1, {0}},
                      IntCase{"EmptyAtZero", 0, 0, {0}}, IntCase{"EmptyAtFour", 4, 4, {4}},
                      IntCase{"Reversed", 7, 2, {7}}, IntCase{"ReversedBelowZero", -1, -5, {-1}}),
    CaseName());

// Float and integer draws alternate, so both kinds must repeat for two sequences to match.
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

  // This generator has already been used; seeding it must discard that state completely.
  other.Seed(42);
  EXPECT_EQ(Sequence(other), expected);
}

}  // namespace
}  // namespace meteors
