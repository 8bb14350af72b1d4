/*
 * Keeps three things in step for a shop entry: the status in its ShopItemData, the look of its
 * button and the tag that marks the chosen item of a kind. OnCreate caches the components, OnStart
 * derives the first status from the stored unlock flag and current choice, and from then on
 * ItemButtonAction branches on that status alone. Choosing an item first takes the mark from the
 * previous one and then gives it to this object, because the tag is how the previous one is found.
 * Whether a purchase succeeds is decided by the handlers in a list shared by the whole class.
 */
#include "progress/shop_item_button_controller.h"

#include <string>

#include "core/game_names.h"
#include "platform/data/type_builder.h"
#include "platform/scene/world.h"
#include "platform/services/platform_services.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/game_information.h"
#include "progress/shop_item_data.h"

namespace meteors {

namespace {

const TypeRegistration<ShopItemButtonController> registration;

constexpr std::string_view kSelectPhrase = "SelectButton";
constexpr std::string_view kActivePhrase = "ActiveButton";

// Themes and meteors have separate tags, so one of each can be chosen at the same time and
// choosing a theme leaves the chosen meteor alone.
const ProjectTag& ActiveTagOf(const ShopItemData& item) {
  return item.type == ShopItemData::kThemeType ? GameTags::kActiveThemeItem
                                               : GameTags::kActiveMeteorItem;
}

}  // namespace

void ShopItemButtonController::Describe(TypeBuilder<ShopItemButtonController>& type) {
  // Finds the game information, which cannot work made on demand.
  type.NeedsInScene<GameInformation>();
  type.Field<&ShopItemButtonController::activeButton>("activeButton")
      .Field<&ShopItemButtonController::inActiveButton>("inActiveButton")
      .Field<&ShopItemButtonController::buyButton>("buyButton")
      .Requires<ShopItemData>()
      .RequiresInChildren<Button>()
      .Operation<&ShopItemButtonController::ItemButtonAction>("ItemButtonAction");
}

std::vector<std::pair<ShopItemButtonController::BuyItemSubscription,
                      ShopItemButtonController::BuyButtonHandler>>&
ShopItemButtonController::BuyItem() {
  // Made on the first call, so a subscriber can be added whatever the order in which objects
  // start.
  static std::vector<std::pair<BuyItemSubscription, BuyButtonHandler>> handlers;
  return handlers;
}

ShopItemButtonController::BuyItemSubscription ShopItemButtonController::AddBuyItem(
    BuyButtonHandler handler) {
  static BuyItemSubscription last = 0;
  // The first subscription gets 1, the next 2; a removal does not free its number, so a stale one
  // cannot take away a later handler.
  BuyItem().emplace_back(++last, std::move(handler));
  return last;
}

void ShopItemButtonController::RemoveBuyItem(BuyItemSubscription subscription) {
  std::erase_if(BuyItem(),
                [subscription](const auto& entry) { return entry.first == subscription; });
}

void ShopItemButtonController::OnCreate() {
  itemData = GetComponent<ShopItemData>();
  itemButton = Object().GetComponentInChildren<Button>(true);
  // The label is optional: without one, ShowLook is handed null and changes the picture only.
  if (Button* button = itemButton.Get()) {
    itemButtonText = button->Object().GetComponentInChildren<Text>(true);
  }
}

void ShopItemButtonController::OnStart() { InitButtonState(); }

void ShopItemButtonController::InitButtonState() {
  // The unlock flag is tested before the choice, so a locked item shows its price even if its name
  // is the stored choice.
  if (GameInformation::Instance(GetWorld()).IsItemUnlocked(itemData->keyName)) {
    if (IsButtonItemActive()) {
      // Activating at start also sets the tag again, without which DeactivateCurrentItem could not
      // find this item when another is chosen.
      ActivateSelectedItem();
      return;
    }
    ShowLook(*itemButton, itemButtonText.Get(), inActiveButton, Translate(kSelectPhrase));
    itemData->ItemStatus = ShopItemData::Status::inactive;
    return;
  }
  ShowLook(*itemButton, itemButtonText.Get(), buyButton, std::to_string(itemData->price));
  itemData->ItemStatus = ShopItemData::Status::buy;
}

bool ShopItemButtonController::IsButtonItemActive() const {
  const GameInformation& information = GameInformation::Instance(GetWorld());
  if (itemData->type == ShopItemData::kThemeType) {
    return information.LoadCurrentTheme() == itemData->keyName;
  }
  if (itemData->type == ShopItemData::kMeteorType) {
    return information.LoadCurrentMeteor() == itemData->keyName;
  }
  return false;
}

void ShopItemButtonController::ActivateSelectedItem() {
  GameInformation& information = GameInformation::Instance(GetWorld());
  if (itemData->type == ShopItemData::kThemeType) information.SaveCurrentTheme(itemData->keyName);
  if (itemData->type == ShopItemData::kMeteorType) information.SaveCurrentMeteor(itemData->keyName);
  itemData->ItemStatus = ShopItemData::Status::active;
  ShowLook(*itemButton, itemButtonText.Get(), activeButton, Translate(kActivePhrase));
  SetActiveItemTag();
}

void ShopItemButtonController::SetActiveItemTag() { Object().SetTag(ActiveTagOf(*itemData)); }

void ShopItemButtonController::DeactivateCurrentItem() {
  // Entries hold no reference to one another, so the chosen one is looked up by tag; with none
  // chosen yet there is nothing to undo.
  GameObject* current = Object().GetWorld()->FindWithTag(ActiveTagOf(*itemData));
  if (!current) return;
  if (ShopItemData* data = current->GetComponent<ShopItemData>()) {
    data->ItemStatus = ShopItemData::Status::inactive;
  }
  if (Button* button = current->GetComponentInChildren<Button>(true)) {
    // The other entry's button gets this entry's inActiveButton picture, so entries of one kind
    // look alike only if they share it.
    ShowLook(*button, button->Object().GetComponentInChildren<Text>(true), inActiveButton,
             Translate(kSelectPhrase));
  }
  current->SetTag(GameTags::kUntagged);
}

void ShopItemButtonController::ItemButtonAction() {
  switch (itemData->ItemStatus) {
    case ShopItemData::Status::buy:
      PurchaseItem();
      break;
    case ShopItemData::Status::inactive:
      // This order matters: with A chosen and B pressed, A is found by the tag, made inactive and
      // untagged, and only then is B saved and tagged. The other way round, two objects would
      // carry the tag and the search could return B.
      DeactivateCurrentItem();
      ActivateSelectedItem();
      break;
    case ShopItemData::Status::active:
      break;
  }
}

void ShopItemButtonController::PurchaseItem() {
  // A copy: a handler may subscribe or unsubscribe while the event runs.
  const auto handlers = BuyItem();
  bool bought = false;
  // Later handlers still run after one has answered true: true followed by false ends as not
  // bought.
  for (const auto& [subscription, handler] : handlers) bought = handler(*itemData);
  if (!bought) return;
  // ShopManager's handler has stored the unlock by now, so the bought item becomes the chosen one
  // without a second press.
  DeactivateCurrentItem();
  ActivateSelectedItem();
}

void ShopItemButtonController::ShowLook(Button& button, Text* text, const Sprite& picture,
                                        std::string_view label) {
  if (Image* image = button.GetComponent<Image>()) image->SetSprite(picture);
  if (text) text->SetText(std::string(label));
}

std::string ShopItemButtonController::Translate(std::string_view phrase) const {
  return GetServices().GetLocalization().Translate(phrase);
}

}  // namespace meteors
