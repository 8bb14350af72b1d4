#include "platform/math/rounding.h"

#include <gtest/gtest.h>

namespace meteors {
namespace {

struct RoundCase {
  float value;
  float rounded;
};

class RoundToIntegerTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToIntegerTest, SendsHalvesToTheEvenNeighbour) {
  EXPECT_EQ(RoundToInteger(GetParam().value), GetParam().rounded);
}

INSTANTIATE_TEST_SUITE_P(Values, RoundToIntegerTest,
                         ::testing::Values(RoundCase{72.5f, 72}, RoundCase{73.5f, 74},
                                           RoundCase{0.5f, 0}, RoundCase{1.5f, 2},
                                           RoundCase{2.5f, 2}, RoundCase{-0.5f, 0},
                                           RoundCase{-1.5f, -2}, RoundCase{-72.5f, -72},
                                           RoundCase{-73.5f, -74}, RoundCase{72.4f, 72},
                                           RoundCase{72.6f, 73}, RoundCase{-72.6f, -73},
                                           RoundCase{3, 3}));

class RoundToTenthsTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToTenthsTest, SendsHalvesToTheEvenNeighbour) {
  EXPECT_EQ(RoundToTenths(GetParam().value), GetParam().rounded);
}

INSTANTIATE_TEST_SUITE_P(Values, RoundToTenthsTest,
                         ::testing::Values(RoundCase{2.25f, 2.2f}, RoundCase{2.75f, 2.8f},
                                           RoundCase{-2.25f, -2.2f}, RoundCase{-2.75f, -2.8f},
                                           RoundCase{0.25f, 0.2f}, RoundCase{2.26f, 2.3f},
                                           RoundCase{2.24f, 2.2f}, RoundCase{1.0f, 1.0f}));

class RoundToHundredthsTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToHundredthsTest, SendsHalvesToTheEvenNeighbour) {
  EXPECT_EQ(RoundToHundredths(GetParam().value), GetParam().rounded);
}

INSTANTIATE_TEST_SUITE_P(Values, RoundToHundredthsTest,
                         ::testing::Values(RoundCase{0.125f, 0.12f}, RoundCase{0.375f, 0.38f},
                                           RoundCase{-0.125f, -0.12f}, RoundCase{1.625f, 1.62f},
                                           RoundCase{0.126f, 0.13f}, RoundCase{0.124f, 0.12f}));

}  // namespace
}  // namespace meteors
