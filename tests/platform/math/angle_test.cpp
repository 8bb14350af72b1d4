/*
 * Checks the conversion between degrees and radians in both directions, over turns whose two
 * measures are known.
 */
#include "platform/math/angle.h"

#include <gtest/gtest.h>

#include <numbers>

#include "support/case_name.h"

namespace meteors {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The same turn in both units; positive turns run counterclockwise.
struct AngleCase {
  const char* name;
  float degrees;
  float radians;
};

class AngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(AngleTest, DegreesAndRadiansNameTheSameTurn) {
  EXPECT_FLOAT_EQ(DegreesToRadians(GetParam().degrees), GetParam().radians);
  EXPECT_FLOAT_EQ(RadiansToDegrees(GetParam().radians), GetParam().degrees);
}

// The negative turn must keep its sign, and two turns must stay 720 degrees or 4 pi: neither
// conversion may wrap the angle into a single turn.
INSTANTIATE_TEST_SUITE_P(Turns, AngleTest,
                         ::testing::Values(AngleCase{"None", 0, 0},
                                           AngleCase{"QuarterCounterClockwise", 90, kPi / 2},
                                           AngleCase{"HalfTurn", 180, kPi},
                                           AngleCase{"EighthClockwise", -45, -kPi / 4},
                                           AngleCase{"TwoTurns", 720, 4 * kPi}),
                         CaseName());

}  // namespace
}  // namespace meteors
