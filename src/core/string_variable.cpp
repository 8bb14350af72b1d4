#include "core/string_variable.h"

namespace meteors {

namespace {
const DataAssetRegistration<StringVariable> registration("StringVariable");
}  // namespace

void StringVariable::Describe(TypeBuilder<StringVariable>& type) {
  type.Field("stringValue", &StringVariable::stringValue)
      .Field("textAreaValue", &StringVariable::textAreaValue)
      .Operation("SetStringValue", &StringVariable::SetStringValue)
      .Operation("SetTextAreaValue", &StringVariable::SetTextAreaValue);
}

}  // namespace meteors
