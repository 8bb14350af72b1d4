#include "core/integer_variable.h"

namespace meteors {

namespace {
const DataAssetRegistration<IntegerVariable> registration("IntegerVariable");
}  // namespace

void IntegerVariable::Describe(TypeBuilder<IntegerVariable>& type) {
  type.Field("integerValue", &IntegerVariable::integerValue)
      .Operation("SetIntegerValue", &IntegerVariable::SetIntegerValue)
      .Operation("AddValue", &IntegerVariable::AddValue);
}

}  // namespace meteors
