/*
 * Checks that IntegerVariable::AddValue adds a signed amount to the stored value: a negative
 * amount lowers it, even past zero (3 and -5 give -2), and zero leaves it.
 */
#include "core/integer_variable.h"

#include <gtest/gtest.h>

namespace meteors {
namespace {

TEST(IntegerVariableTest, AddValueMovesTheValueByTheAmountInEitherDirection) {
  struct Case {
    int start;
    int added;
    int expected;
  };
  for (const Case& c : {Case{10, 5, 15}, Case{10, -4, 6}, Case{3, -5, -2}, Case{7, 0, 7}}) {
    IntegerVariable variable;
    variable.SetIntegerValue(c.start);
    variable.AddValue(c.added);
    EXPECT_EQ(variable.IntegerValue(), c.expected) << c.start << " + " << c.added;
  }
}

}  // namespace
}  // namespace meteors
