/*
 * Registers the shared number and binds its value, setter and adder to the names by which data
 * refers to them.
 */
#include "core/integer_variable.h"

namespace meteors {

namespace {
const TypeRegistration<IntegerVariable> registration;
}  // namespace

void IntegerVariable::Describe(TypeBuilder<IntegerVariable>& type) {
  type.Field<&IntegerVariable::integerValue>("integerValue")
      .Operation<&IntegerVariable::SetIntegerValue>("SetIntegerValue")
      .Operation<&IntegerVariable::AddValue>("AddValue");
}

}  // namespace meteors
