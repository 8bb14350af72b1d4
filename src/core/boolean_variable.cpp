/*
 * Registers the flag type during static initialisation and gives data access to its value and
 * setter by name.
 */
#include "core/boolean_variable.h"

namespace meteors {

namespace {
const TypeRegistration<BooleanVariable> registration;
}  // namespace

void BooleanVariable::Describe(TypeBuilder<BooleanVariable>& type) {
  type.Field<&BooleanVariable::booleanValue>("booleanValue")
      .Operation<&BooleanVariable::SetBooleanValue>("SetBooleanValue");
}

}  // namespace meteors
