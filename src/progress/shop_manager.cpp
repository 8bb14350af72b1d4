/*
 * Answers the shop items' purchase event against the star balance and runs the screen around it.
 * The balance lives in totalStars: BuyItem compares it with the price and has GameInformation
 * store the unlock and the lowered sum, while GiveVideoRewardStars raises it and saves. The answer
 * BuyItem returns decides whether the pressed entry turns itself into the chosen item. The counter
 * is a plain text that this class rewrites only through UpdateStarsUI, so a new path that changes
 * the balance has to call it too.
 */
#include "progress/shop_manager.h"

#include <string>

#include "core/game_names.h"
#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/input/input.h"
#include "platform/math/color.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/outline.h"
#include "platform/ui/text.h"
#include "progress/ads_manager.h"
#include "progress/game_information.h"
#include "progress/shop_item_data.h"
#include "screens/loading_screen_manager.h"
#include "screens/localized_text.h"

namespace meteors {

namespace {

const TypeRegistration<ShopManager> registration;

constexpr bool kRequestingStars = true;
// Components run from 0 to 1, so 164 of 255 is a red of about 0.64.
constexpr Color kActiveTabColor{164.0f / 255, 0, 0, 1};

}  // namespace

void ShopManager::Describe(TypeBuilder<ShopManager>& type) {
  // Finds the game information, which cannot work made on demand.
  type.NeedsInScene<GameInformation>();
  type.Field<&ShopManager::videoRewardStars>("videoRewardStars")
      .Within(-DataLimits::kAmount, DataLimits::kAmount)
      .Field<&ShopManager::totalStars>("totalStars")
      .Required()
      .Field<&ShopManager::starsCountText>("starsCountText")
      .Required()
      .Field<&ShopManager::meteorsButtonText>("meteorsButtonText")
      .Required()
      .Field<&ShopManager::worldsButtonText>("worldsButtonText")
      .Required()
      .Field<&ShopManager::giftButton>("giftButton")
      .Required()
      .Field<&ShopManager::meteorsButtonHighlight>("meteorsButtonHighlight")
      .Required()
      .Field<&ShopManager::worldsButtonHighlight>("worldsButtonHighlight")
      .Required()
      .Field<&ShopManager::meteorsList>("meteorsList")
      .Required()
      .Field<&ShopManager::worldsList>("worldsList")
      .Required()
      .Field<&ShopManager::notEnoughStarsPanel>("notEnoughStarsPanel")
      .Required()
      .Field<&ShopManager::giftStarsPanel>("giftStarsPanel")
      .Required()
      .Field<&ShopManager::missingStarsFigure>("missingStarsFigure")
      .Field<&ShopManager::giftStarsFigure>("giftStarsFigure")
      .Field<&ShopManager::shopCanvas>("shopCanvas")
      .Operation<&ShopManager::ShowMeteorsList>("ShowMeteorsList")
      .Operation<&ShopManager::ShowWorldsList>("ShowWorldsList")
      .Operation<&ShopManager::ExtraStarsButton>("ExtraStarsButton")
      .Operation<&ShopManager::GiveVideoRewardStars>("GiveVideoRewardStars")
      .Operation<&ShopManager::BackButton>("BackButton")
      .Operation<&ShopManager::ClosePanelButton>("ClosePanelButton");
}

void ShopManager::OnCreate() {
  // The base class has its own work at creation, which this override would otherwise skip.
  Singleton::OnCreate();
  LoadingScreenManager::Instance(GetWorld()).GetCurrentSceneCanvas(shopCanvas.Get());
}

void ShopManager::OnEnable() {
  // The handler captures a bare this, so it must be removed before this object goes; the number
  // kept here is what OnDisable removes it by.
  buyItemSubscription_ = ShopItemButtonController::AddBuyItem(
      [this](ShopItemData& shopItem) { return BuyItem(shopItem); });
  subscribed_ = true;
}

void ShopManager::OnDisable() {
  // With no live subscription there is nothing to remove, so a repeated call does nothing.
  if (!subscribed_) return;
  ShopItemButtonController::RemoveBuyItem(buyItemSubscription_);
  subscribed_ = false;
}

void ShopManager::OnStart() {
  UpdateStarsUI();
  giftButton->Object().SetActive(AdsManager::Instance(GetWorld()).IsRewardVideoReady());
}

void ShopManager::OnFrame() {
  if (GetInput().BackKeyDown()) BackButton();
}

bool ShopManager::BuyItem(ShopItemData& shopItem) {
  // A balance equal to the price is enough. With 30 stars and a price of 50, the figure shows 20
  // and the false answer leaves the entry locked.
  if (totalStars->IntegerValue() < shopItem.price) {
    if (LocalizedText* figure = missingStarsFigure.Get())
      figure->ShowFigure(shopItem.price - totalStars->IntegerValue());
    notEnoughStarsPanel->SetActive(true);
    return false;
  }
  // The flag and the lowered balance go to the store in one commit.
  if (!GameInformation::Instance(GetWorld())
           .SavePurchase(shopItem.keyName, totalStars->IntegerValue() - shopItem.price)) {
    // Without a stored purchase the item stays locked, and the pressed entry keeps showing its
    // price.
    return false;
  }
  // Comes after SavePurchase because the counter is read from totalStars, not from the difference
  // passed above.
  UpdateStarsUI();
  return true;
}

void ShopManager::UpdateStarsUI() {
  starsCountText->SetText(std::to_string(totalStars->IntegerValue()));
}

// The active tab has the coloured label and the highlight but no outline; the other has a white
// label with its outline and no highlight. A label without an Outline simply skips that part.
void ShopManager::StyleTab(Text& label, GameObject& highlight, bool isActive) {
  label.color = isActive ? kActiveTabColor : Color::White();
  if (Outline* outline = label.GetComponent<Outline>()) outline->SetEnabled(!isActive);
  highlight.SetActive(isActive);
}

void ShopManager::ToggleMeteorsButton(bool isActive) {
  StyleTab(*meteorsButtonText, *meteorsButtonHighlight, isActive);
}

void ShopManager::ToggleWorldsButton(bool isActive) {
  StyleTab(*worldsButtonText, *worldsButtonHighlight, isActive);
}

void ShopManager::ToggleLists(bool isMeteorsList) {
  if (isMeteorsList) {
    // The old list goes off before the new one comes on, so the switch does not have both active
    // at once.
    worldsList->SetActive(false);
    meteorsList->SetActive(true);
  } else {
    meteorsList->SetActive(false);
    worldsList->SetActive(true);
  }
}

void ShopManager::ShowMeteorsList() {
  // Both tabs are set on each call, so the result is right whichever one was open before, this one
  // included.
  ToggleWorldsButton(false);
  ToggleMeteorsButton(true);
  ToggleLists(true);
}

void ShopManager::ShowWorldsList() {
  ToggleMeteorsButton(false);
  ToggleWorldsButton(true);
  ToggleLists(false);
}

void ShopManager::ExtraStarsButton(Button* interactedButton) {
  // Remembered because GiveVideoRewardStars is not told which button asked for the video, yet has
  // to turn it back on.
  pressedVideoButton = interactedButton;
  interactedButton->interactable = false;
  AdsManager::Instance(GetWorld()).OpenRewardVideo(kRequestingStars);
}

void ShopManager::GiveVideoRewardStars() {
  // The sum goes into totalStars first, since SaveTotalStars is given no amount and the counter
  // reads the variable. With 40 stars and a reward of 25, the counter then shows 65.
  totalStars->SetIntegerValue(totalStars->IntegerValue() + videoRewardStars);
  GameInformation::Instance(GetWorld()).SaveTotalStars();
  UpdateStarsUI();
  // In this class only OnStart shows the gift button again, after asking whether another video is
  // ready.
  giftButton->Object().SetActive(false);
  // With no pressed button on record there is none to turn back on, but the stars are still paid.
  if (Button* button = pressedVideoButton.Get()) button->interactable = true;
  if (LocalizedText* figure = giftStarsFigure.Get()) figure->ShowFigure(videoRewardStars);
  giftStarsPanel->SetActive(true);
}

void ShopManager::BackButton() {
  LoadingScreenManager::Instance(GetWorld()).LoadScene(SceneNames::kMainMenu.Name());
}

void ShopManager::ClosePanelButton(GameObject* panel) { panel->SetActive(false); }

}  // namespace meteors
