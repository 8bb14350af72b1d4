/*
 * Registers the shared text asset and binds both texts and their setters to the names by which
 * data refers to them.
 */
#include "core/string_variable.h"

namespace meteors {

namespace {
const TypeRegistration<StringVariable> registration;
}  // namespace

void StringVariable::Describe(TypeBuilder<StringVariable>& type) {
  type.Field<&StringVariable::stringValue>("stringValue")
      .Field<&StringVariable::textAreaValue>("textAreaValue")
      .Operation<&StringVariable::SetStringValue>("SetStringValue")
      .Operation<&StringVariable::SetTextAreaValue>("SetTextAreaValue");
}

}  // namespace meteors
