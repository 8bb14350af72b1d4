/*
 * Registers the shared whole number for data, bounding its field to kTally either side of zero and
 * offering two operations that change it.
 */
#include "core/integer_variable.h"

#include "platform/data/data_limits.h"

namespace meteors {

namespace {
const TypeRegistration<IntegerVariable> registration;
}  // namespace

void IntegerVariable::Describe(TypeBuilder<IntegerVariable>& type) {
  type.Field<&IntegerVariable::integerValue>("integerValue")
      .Within(-DataLimits::kTally, DataLimits::kTally)
      .Operation<&IntegerVariable::SetIntegerValue>("SetIntegerValue")
      .Operation<&IntegerVariable::AddValue>("AddValue");
}

}  // namespace meteors
