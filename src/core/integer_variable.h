#pragma once

#include "platform/data/data_asset.h"
#include "platform/data/type_builder.h"

namespace meteors {

// A shared whole number (score, high score, stars, wave): one asset, seen by every
// component that points at it, in every scene, for the whole run. It is not saved.
class IntegerVariable : public DataAsset {
 public:
  int IntegerValue() const { return integerValue; }
  void SetIntegerValue(int value) { integerValue = value; }
  void AddValue(int value) { integerValue += value; }

  static void Describe(TypeBuilder<IntegerVariable>& type);

 private:
  int integerValue = 0;
};

}  // namespace meteors
