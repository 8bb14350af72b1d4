/*
 * Presses the buttons of shop rows in the real scene and compares what the row shows with what the
 * store holds. A row's status, label, picture and tag have to change together: a price to buy,
 * "Select" when unlocked, "Active" when chosen. ShopWorld records writes only once the shop has
 * opened, so an empty list means that the press itself stored nothing.
 */
#include "progress/shop_item_button_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "core/game_names.h"
#include "platform/ui/rect_transform.h"
#include "progress/shop_world.h"

namespace meteors::testing {
namespace {

using namespace std::string_literals;
using Writes = std::vector<ShopWorld::Write>;

// One item of each type: a theme and a meteor are chosen independently, so a fresh store has two
// active items.
bool IsDefault(const ShopItemData& item) {
  return item.keyName == "City Theme" || item.keyName == "Asteroid Meteor";
}

TEST(ShopItemButtonControllerTest, AFreshStoreShowsTheTwoFreeItemsActiveAndEveryOtherItsPrice) {
  ShopWorld world;
  world.Open();

  for (ShopItemData* item : world.Items()) {
    SCOPED_TRACE(item->keyName);
    if (IsDefault(*item)) {
      EXPECT_EQ(item->ItemStatus, ShopItemData::Status::active);
      EXPECT_EQ(ShopWorld::LabelOf(*item), "Active");
      EXPECT_EQ(ShopWorld::PictureOf(*item), "shop/button_active");
      EXPECT_TRUE(item->Object().CompareTag(item->type == ShopItemData::kThemeType
                                                ? GameTags::kActiveThemeItem
                                                : GameTags::kActiveMeteorItem));
    } else {
      EXPECT_EQ(item->ItemStatus, ShopItemData::Status::buy);
      EXPECT_GT(item->price, 0);
      // The label is the bare number, so a price of 50 reads "50".
      EXPECT_EQ(ShopWorld::LabelOf(*item), std::to_string(item->price));
      EXPECT_EQ(ShopWorld::PictureOf(*item), "shop/button_buy");
      EXPECT_TRUE(item->Object().CompareTag(GameTags::kUntagged));
    }
  }
}

TEST(ShopItemButtonControllerTest, PressingAnUnlockedItemChoosesItAndStoresItAtOnce) {
  SettingsStore settings = SettingsStore::InMemory();
  // A 1 stored under the item's own key name marks it as unlocked, so it opens as inactive instead
  // of showing a price.
  settings.SetInt("Night Theme", 1);
  ShopWorld world(std::move(settings));
  world.Open();
  // Open leaves the meteors list showing, so the themes are brought up before one of them is
  // pressed.
  world.Shop().ShowWorldsList();
  ShopItemData& night = world.Item("Night Theme");
  ShopItemData& city = world.Item("City Theme");
  ASSERT_EQ(night.ItemStatus, ShopItemData::Status::inactive);
  ASSERT_EQ(ShopWorld::LabelOf(night), "Select");

  ShopWorld::ButtonOf(night).Click();

  // The single write is the choice: neither the balance nor the unlock flag is stored again.
  EXPECT_EQ(world.writes, (Writes{{"Current Theme", "Night Theme"s}}));
  EXPECT_EQ(night.ItemStatus, ShopItemData::Status::active);
  EXPECT_EQ(ShopWorld::LabelOf(night), "Active");
  EXPECT_TRUE(night.Object().CompareTag(GameTags::kActiveThemeItem));
  // The theme chosen before has to give up its status, label, picture and tag in the same press.
  EXPECT_EQ(city.ItemStatus, ShopItemData::Status::inactive);
  EXPECT_EQ(ShopWorld::LabelOf(city), "Select");
  EXPECT_EQ(ShopWorld::PictureOf(city), "shop/button_select");
  EXPECT_TRUE(city.Object().CompareTag(GameTags::kUntagged));
}

TEST(ShopItemButtonControllerTest, PressingTheActiveItemDoesNothing) {
  // The stars rule out a short balance as the reason why nothing is stored.
  ShopWorld world(ShopWorld::WithStars(1000));
  world.Open();
  ShopItemData& city = world.Item("City Theme");

  ShopWorld::ButtonOf(city).Click();

  EXPECT_TRUE(world.writes.empty());
  EXPECT_EQ(city.ItemStatus, ShopItemData::Status::active);
  EXPECT_TRUE(city.Object().CompareTag(GameTags::kActiveThemeItem));
}

TEST(ShopItemButtonControllerTest, ChoosingASkinLeavesTheChosenThemeAlone) {
  SettingsStore settings = SettingsStore::InMemory();
  settings.SetInt("Fire Meteor", 1);
  settings.SetInt("Snow Theme", 1);
  settings.SetString("Current Theme", "Snow Theme");
  ShopWorld world(std::move(settings));
  world.Open();

  ShopWorld::ButtonOf(world.Item("Fire Meteor")).Click();

  EXPECT_EQ(world.store.GetString("Current Meteor"), "Fire Meteor");
  EXPECT_EQ(world.store.GetString("Current Theme"), "Snow Theme");
  EXPECT_EQ(world.Item("Snow Theme").ItemStatus, ShopItemData::Status::active);
  EXPECT_TRUE(world.Item("Snow Theme").Object().CompareTag(GameTags::kActiveThemeItem));
  // Both free items have lost their place, City Theme to the choice stored before opening and
  // Asteroid Meteor to the press.
  EXPECT_EQ(world.Item("City Theme").ItemStatus, ShopItemData::Status::inactive);
  EXPECT_EQ(world.Item("Asteroid Meteor").ItemStatus, ShopItemData::Status::inactive);
}

TEST(ShopItemButtonControllerTest, WithNoHandlerAPressOnALockedItemDoesNothing) {
  ShopWorld world(ShopWorld::WithStars(1000));
  world.Open();
  // The item is looked up first because Item goes through the ShopManager, which is destroyed
  // next.
  ShopItemData& fire = world.Item("Fire Meteor");
  world.engine.GetWorld().Destroy(world.Shop().Object());
  world.RunFrame();

  ShopWorld::ButtonOf(fire).Click();

  EXPECT_EQ(fire.ItemStatus, ShopItemData::Status::buy);
  EXPECT_TRUE(world.writes.empty());
}

// An Arabic row reads from the right: the picture sits right of the button.
TEST(ShopItemButtonControllerTest, ArabicRowsAreMirrored) {
  // English expects the picture's right edge to lie before the button's left edge; Arabic expects
  // its left edge to lie beyond the button's right edge.
  for (std::string_view language : {Localization::kEnglish, Localization::kArabic}) {
    SCOPED_TRACE(language);
    ShopWorld world(SettingsStore::InMemory(), AdService::Mode::None, language);
    world.Open();
    ShopItemData& fire = world.Item("Fire Meteor");
    const UiRect preview =
        UiLayout::ScreenRect(*fire.Object().FindChild("Preview"), world.ScreenSize()).value();
    const UiRect button =
        UiLayout::ScreenRect(ShopWorld::ButtonOf(fire).Object(), world.ScreenSize()).value();
    if (language == Localization::kArabic) {
      EXPECT_GT(preview.x, button.Right());
    } else {
      EXPECT_LT(preview.Right(), button.x);
    }
  }
}

}  // namespace
}  // namespace meteors::testing
