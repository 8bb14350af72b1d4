#pragma once

#include <string>

#include "platform/data/data_asset.h"
#include "platform/data/type_builder.h"

namespace meteors {

// Two shared texts: a short value and a longer one, the argument of a
// ScriptableStringGameEvent.
class StringVariable : public DataAsset {
 public:
  const std::string& StringValue() const { return stringValue; }
  void SetStringValue(std::string value) { stringValue = std::move(value); }
  const std::string& TextAreaValue() const { return textAreaValue; }
  void SetTextAreaValue(std::string value) { textAreaValue = std::move(value); }

  static void Describe(TypeBuilder<StringVariable>& type);

 private:
  std::string stringValue;
  std::string textAreaValue;
};

}  // namespace meteors
