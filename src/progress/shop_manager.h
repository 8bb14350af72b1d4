#pragma once

#include "core/integer_variable.h"
#include "core/singleton.h"
#include "platform/scene/ref.h"
#include "progress/shop_item_button_controller.h"

namespace meteors {

template <class T>
class TypeBuilder;
class Button;
class Canvas;
class GameObject;
class LocalizedText;
class ShopItemData;
class Text;

// The shop screen: the star balance, two tabs switching between the meteor skins and the
// worlds, purchases for the items (only while this component is enabled, as it answers
// the items' BuyItem event only then), free stars for a watched video, and the way back
// to the title screen by button or back key, also while a panel is open.
class ShopManager : public Singleton<ShopManager> {
 public:
  int videoRewardStars = 0;
  IntegerVariable* totalStars = nullptr;
  Ref<Text> starsCountText;
  Ref<Text> meteorsButtonText;
  Ref<Text> worldsButtonText;
  Ref<Button> giftButton;
  Ref<GameObject> meteorsButtonHighlight;
  Ref<GameObject> worldsButtonHighlight;
  Ref<GameObject> meteorsList;
  Ref<GameObject> worldsList;
  Ref<GameObject> notEnoughStarsPanel;
  Ref<GameObject> giftStarsPanel;
  // The panels' figures, where they have them: the stars an item lacks (its price less
  // the balance) and the stars a video pays.
  Ref<LocalizedText> missingStarsFigure;
  Ref<LocalizedText> giftStarsFigure;
  // Unset, leaving the shop shows no loading screen.
  Ref<Canvas> shopCanvas;
  Ref<Button> pressedVideoButton;

  static void Describe(TypeBuilder<ShopManager>& type);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  // Shows the balance and, only if a video is ready right now, the gift button.
  void OnStart() override;
  void OnFrame() override;

  void ShowMeteorsList();
  void ShowWorldsList();
  // Asks for a video that pays stars; the button stays pressed-out until it pays.
  void ExtraStarsButton(Button* interactedButton);
  void GiveVideoRewardStars();
  void BackButton();
  void ClosePanelButton(GameObject* panel);

 private:
  bool BuyItem(ShopItemData& shopItem);
  void UpdateStarsUI();
  void ToggleMeteorsButton(bool isActive);
  void ToggleWorldsButton(bool isActive);
  void ToggleLists(bool isMeteorsList);
  static void StyleTab(Text& label, GameObject& highlight, bool isActive);

  bool subscribed_ = false;
  ShopItemButtonController::BuyItemSubscription buyItemSubscription_ = 0;
};

}  // namespace meteors
