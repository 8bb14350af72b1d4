#pragma once

#include "platform/data/data_asset.h"
#include "platform/data/type_builder.h"

namespace meteors {

// A shared flag, set and read through response lists and controls wired in data.
class BooleanVariable : public DataAsset {
 public:
  bool BooleanValue() const { return booleanValue; }
  void SetBooleanValue(bool value) { booleanValue = value; }

  static void Describe(TypeBuilder<BooleanVariable>& type);

 private:
  bool booleanValue = false;
};

}  // namespace meteors
