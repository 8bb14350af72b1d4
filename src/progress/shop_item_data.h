#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/data/field_codec.h"
#include "platform/scene/component.h"

namespace meteors {

template <class T>
class TypeBuilder;

// What one entry of the shop sells: a theme ("Theme") or a meteor skin ("Meteor"), by the
// name that is both the key of its unlock flag and the value stored as the current choice.
// In data the kind is the field "Type", since "type" names the component itself there.
class ShopItemData : public Component {
 public:
  // The look of the item's button: chosen, unlocked but not chosen, locked.
  enum class Status { active = 0, inactive = 1, buy = 2 };

  static constexpr std::string_view kThemeType = "Theme";
  static constexpr std::string_view kMeteorType = "Meteor";

  static void Describe(TypeBuilder<ShopItemData>& type);

  // Empty in the entries' template: each entry of the shop's lists names its item.
  std::string keyName;
  // Any other kind is never shown as the chosen one.
  std::string type;
  int price = 0;
  Status ItemStatus = Status::buy;
};

template <>
struct EnumNames<ShopItemData::Status> {
  static constexpr std::array<std::string_view, 3> names{"active", "inactive", "buy"};
};

}  // namespace meteors
