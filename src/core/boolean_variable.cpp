#include "core/boolean_variable.h"

namespace meteors {

namespace {
const DataAssetRegistration<BooleanVariable> registration("BooleanVariable");
}  // namespace

void BooleanVariable::Describe(TypeBuilder<BooleanVariable>& type) {
  type.Field("booleanValue", &BooleanVariable::booleanValue)
      .Operation("SetBooleanValue", &BooleanVariable::SetBooleanValue);
}

}  // namespace meteors
