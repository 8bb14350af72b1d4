#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace meteors {

template <class T>
class TypeBuilder;
class Button;
class ShopItemData;
class Text;

// Drives the one button of a shop entry through its three looks: buy (the price), select
// (unlocked, not chosen) and active (the chosen item of its kind, found again through its
// tag, "ActiveThemeItem" or "ActiveMeteorItem"). A press buys a locked item through the
// BuyItem event, chooses an unlocked one and stores the choice at once, and does nothing
// on the chosen one.
class ShopItemButtonController : public Component {
 public:
  // Takes the item to buy, gives true when the purchase went through.
  using BuyButtonHandler = std::function<bool(ShopItemData&)>;
  using BuyItemSubscription = int;

  static void Describe(TypeBuilder<ShopItemButtonController>& type);

  // The BuyItem event, shared by all items. Handlers run in the order they were added and
  // the last one's answer counts; with none, a press on a locked item does nothing.
  static BuyItemSubscription AddBuyItem(BuyButtonHandler handler);
  static void RemoveBuyItem(BuyItemSubscription subscription);

  void OnCreate() override;
  void OnStart() override;

  void ItemButtonAction();

  Sprite activeButton;
  Sprite inActiveButton;
  Sprite buyButton;
  ShopItemData* itemData = nullptr;
  Ref<Button> itemButton;
  Ref<Text> itemButtonText;

 private:
  static std::vector<std::pair<BuyItemSubscription, BuyButtonHandler>>& BuyItem();

  void InitButtonState();
  bool IsButtonItemActive() const;
  void ActivateSelectedItem();
  void SetActiveItemTag();
  void DeactivateCurrentItem();
  void PurchaseItem();
  void ShowLook(Button& button, Text* text, const Sprite& picture, std::string_view label);
  std::string Translate(std::string_view phrase) const;
};

}  // namespace meteors
