/*
 * Pins down rounding to whole numbers, tenths and hundredths, where a value exactly halfway goes
 * to the even neighbour. Each function has its own table of cases, and all of them share one row
 * type. Results are compared exactly, so a rounded value must be the very float that the literal
 * gives, such as 2.2f.
 */
#include "platform/math/rounding.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace meteors {
namespace {

struct RoundCase {
  const char* name;
  float value;
  float rounded;
};

class RoundToIntegerTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToIntegerTest, SendsHalvesToTheEvenNeighbour) {
  EXPECT_EQ(RoundToInteger(GetParam().value), GetParam().rounded);
}

// 72.5 goes down to 72 and 73.5 up to 74, as both results are even; negative values mirror this.
// For -0.5 a result of negative zero passes too, because it compares equal to 0. The cases beside
// a half, such as 72.4 and 72.6, go to the nearest number.
INSTANTIATE_TEST_SUITE_P(
    Values, RoundToIntegerTest,
    ::testing::Values(RoundCase{"72_5To72", 72.5f, 72}, RoundCase{"73_5To74", 73.5f, 74},
                      RoundCase{"0_5To0", 0.5f, 0}, RoundCase{"1_5To2", 1.5f, 2},
                      RoundCase{"2_5To2", 2.5f, 2}, RoundCase{"Minus0_5To0", -0.5f, 0},
                      RoundCase{"Minus1_5ToMinus2", -1.5f, -2},
                      RoundCase{"Minus72_5ToMinus72", -72.5f, -72},
                      RoundCase{"Minus73_5ToMinus74", -73.5f, -74},
                      RoundCase{"72_4To72", 72.4f, 72}, RoundCase{"72_6To73", 72.6f, 73},
                      RoundCase{"Minus72_6ToMinus73", -72.6f, -73}, RoundCase{"3To3", 3, 3}),
    CaseName());

class RoundToTenthsTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToTenthsTest, SendsHalvesToTheEvenNeighbour) {
  EXPECT_EQ(RoundToTenths(GetParam().value), GetParam().rounded);
}

// The halves are values a float holds exactly, so they are true ties: 2.25 is 22.5 tenths, which
// goes to 22 and gives 2.2, while 2.75 is 27.5 and goes to 28.
INSTANTIATE_TEST_SUITE_P(
    Values, RoundToTenthsTest,
    ::testing::Values(RoundCase{"2_25To2_2", 2.25f, 2.2f}, RoundCase{"2_75To2_8", 2.75f, 2.8f},
                      RoundCase{"Minus2_25ToMinus2_2", -2.25f, -2.2f},
                      RoundCase{"Minus2_75ToMinus2_8", -2.75f, -2.8f},
                      RoundCase{"0_25To0_2", 0.25f, 0.2f}, RoundCase{"2_26To2_3", 2.26f, 2.3f},
                      RoundCase{"2_24To2_2", 2.24f, 2.2f}, RoundCase{"1To1", 1.0f, 1.0f}),
    CaseName());

class RoundToHundredthsTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToHundredthsTest, SendsHalvesToTheEvenNeighbour) {
  EXPECT_EQ(RoundToHundredths(GetParam().value), GetParam().rounded);
}

// 0.125 is 12.5 hundredths and goes to 12, and 0.375 is 37.5 and goes to 38. 1.625 shows that the
// last digit decides and not the whole part: 162.5 goes to 162.
INSTANTIATE_TEST_SUITE_P(Values, RoundToHundredthsTest,
                         ::testing::Values(RoundCase{"0_125To0_12", 0.125f, 0.12f},
                                           RoundCase{"0_375To0_38", 0.375f, 0.38f},
                                           RoundCase{"Minus0_125ToMinus0_12", -0.125f, -0.12f},
                                           RoundCase{"1_625To1_62", 1.625f, 1.62f},
                                           RoundCase{"0_126To0_13", 0.126f, 0.13f},
                                           RoundCase{"0_124To0_12", 0.124f, 0.12f}),
                         CaseName());

}  // namespace
}  // namespace meteors
