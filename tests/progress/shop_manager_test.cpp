/*
 * Runs the shop screen in its real scene: buying, earning stars from a video, switching tabs,
 * closing panels and leaving. The tests act through button clicks, taps at screen positions or the
 * manager's own methods, then compare the screen with the store. ShopWorld starts recording writes
 * after opening, which lets a purchase be checked as an exact sequence. Tables of cases cover
 * balances, languages, rewards, tabs and the back key.
 */
#include "progress/shop_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "core/game_names.h"
#include "platform/storage/raw_settings_file.h"
#include "platform/ui/outline.h"
#include "progress/shop_world.h"
#include "screens/loading_screen_manager.h"
#include "screens/localized_text.h"
#include "support/case_name.h"
#include "support/temp_dir.h"

namespace meteors::testing {
namespace {

using namespace std::string_literals;
using Writes = std::vector<ShopWorld::Write>;

// The red channel is 164 of 255, about 0.643, with full alpha.
constexpr Color kDarkRed{164.0f / 255, 0, 0, 1};

// The price belongs to the case and replaces the scene's own, so the distance between balance and
// price is fixed here.
struct PurchaseCase {
  std::string name;
  int balance;
  int price;
  bool bought;
};

class ShopPurchaseTest : public ::testing::TestWithParam<PurchaseCase> {};

TEST_P(ShopPurchaseTest, TakesThePriceWhenTheBalanceCoversItElseShowsThePanel) {
  ShopWorld world(ShopWorld::WithStars(GetParam().balance));
  world.Open();
  world.Shop().ShowWorldsList();
  ShopItemData& snow = world.Item("Snow Theme");
  // The purchase goes by the price as it stands at the press, so a case can set it after the shop
  // has opened.
  snow.price = GetParam().price;

  ShopWorld::ButtonOf(snow).Click();

  ShopManager& shop = world.Shop();
  EXPECT_EQ(shop.notEnoughStarsPanel->ActiveSelf(), !GetParam().bought);
  if (GetParam().bought) {
    // A balance of 130 and a price of 100 leave 30; 100 and 100 leave 0, which still counts as
    // bought.
    const int left = GetParam().balance - GetParam().price;
    EXPECT_EQ(shop.starsCountText->text, std::to_string(left));
    EXPECT_EQ(world.store.GetInt("Stars"), left);
    EXPECT_EQ(world.store.GetInt("Snow Theme"), 1);
    EXPECT_EQ(snow.ItemStatus, ShopItemData::Status::active) << "bought is chosen at once";
    EXPECT_TRUE(snow.Object().CompareTag(GameTags::kActiveThemeItem));
    EXPECT_EQ(world.store.GetString("Current Theme"), "Snow Theme");
    EXPECT_EQ(world.Item("City Theme").ItemStatus, ShopItemData::Status::inactive);
    // The order matters as well as the values: the unlock flag, then the balance, then the choice.
    EXPECT_EQ(world.writes,
              (Writes{{"Snow Theme", 1}, {"Stars", left}, {"Current Theme", "Snow Theme"s}}));
  } else {
    EXPECT_EQ(shop.starsCountText->text, std::to_string(GetParam().balance));
    // A refused purchase stores nothing, and the row keeps offering the item at its price.
    EXPECT_TRUE(world.writes.empty());
    EXPECT_EQ(snow.ItemStatus, ShopItemData::Status::buy);
    EXPECT_EQ(ShopWorld::LabelOf(snow), std::to_string(GetParam().price));
  }
}

// 100 against 100 and 99 against 100 stand on either side of the limit, so a strict comparison in
// place of "at least" would fail the first case.
INSTANTIATE_TEST_SUITE_P(Balances, ShopPurchaseTest,
                         ::testing::Values(PurchaseCase{"ExactlyThePrice", 100, 100, true},
                                           PurchaseCase{"OneStarShort", 99, 100, false},
                                           PurchaseCase{"MoreThanThePrice", 130, 100, true}),
                         CaseName());

// The store's file refuses the balance, as a hand-edited one can: the flag must not stay.
TEST(ShopPurchaseStoreTest, APurchaseTheStoreRefusesLeavesNeitherTheItemNorTheBalanceChanged) {
  TempDir folder;
  // This store is a temporary that is gone at the end of the statement. It leaves a "Stars" row
  // behind, which the purchase then has to update; the trigger below fires on updates, not on
  // inserts.
  SettingsStore(folder.Path()).SetInt("Stars", 500);
  // Only the "Stars" row is refused. The item's flag has another key and could be stored on its
  // own, which is the half-finished purchase this test rules out.
  RawSettingsFile(folder.Path() / SettingsStore::kFileName)
      .Execute(
          "CREATE TRIGGER refuse_stars BEFORE UPDATE ON settings WHEN NEW.key = 'Stars' "
          "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  ShopWorld world{SettingsStore(folder.Path())};
  world.Open();
  world.Shop().ShowWorldsList();
  ShopItemData& snow = world.Item("Snow Theme");

  ShopWorld::ButtonOf(snow).Click();

  // The key has to be absent altogether, not stored as zero.
  EXPECT_FALSE(world.store.HasKey("Snow Theme"));
  EXPECT_EQ(world.store.GetInt("Stars"), 500);
  // The shared integer and its label must agree with the store, or the screen would show stars as
  // spent that the file still holds.
  EXPECT_EQ(world.Shop().totalStars->IntegerValue(), 500);
  EXPECT_EQ(world.Shop().starsCountText->text, "500");
  EXPECT_EQ(snow.ItemStatus, ShopItemData::Status::buy);
  EXPECT_TRUE(world.Item("City Theme").Object().CompareTag(GameTags::kActiveThemeItem));
}

TEST(ShopManagerTest, AWatchedVideoPaysTheStarsStoresThemAndSwapsTheGiftButtonForThePanel) {
  ShopWorld world(ShopWorld::WithStars(5), AdService::Mode::Complete);
  world.Open();
  ShopManager& shop = world.Shop();
  // With 5 stars in the store, a reward of 20 has to give 25 on the label and in the store.
  shop.videoRewardStars = 20;
  ASSERT_TRUE(shop.giftButton->Object().ActiveSelf()) << "a video is ready when the shop opens";

  world.Tap(shop.giftButton->Object());
  // Tap already runs two frames; this one gives the reward a further frame to arrive.
  world.RunFrame();

  EXPECT_EQ(shop.starsCountText->text, "25");
  EXPECT_EQ(world.store.GetInt("Stars"), 25);
  EXPECT_FALSE(shop.giftButton->Object().ActiveSelf());
  // The button is hidden but accepts presses again, so it works the next time it is shown.
  EXPECT_TRUE(shop.giftButton->interactable);
  EXPECT_TRUE(shop.giftStarsPanel->ActiveSelf());
}

struct MissingCase {
  std::string name;
  std::string_view language;
  int balance;
  std::string item;
  // The panel's line round the figure.
  std::string before;
  // Empty where the sentence ends with the figure, as in the English cases; the Arabic sentence
  // goes on after it.
  std::string after;
};

class ShopMissingStarsTest : public ::testing::TestWithParam<MissingCase> {};

TEST_P(ShopMissingStarsTest, ThePanelSaysHowManyStarsTheItemLacks) {
  const MissingCase& c = GetParam();
  ShopWorld world(ShopWorld::WithStars(c.balance), AdService::Mode::None, c.language);
  world.Open();
  ShopItemData& item = world.Item(c.item);
  // The scene's own price is used here, so it has to exceed the balance, or the tap would buy the
  // item and no panel would open.
  ASSERT_GT(item.price, c.balance);

  // A tap needs the row on screen, and Open leaves the meteors list showing, which is why the
  // cases name meteors and not themes.
  world.Tap(ShopWorld::ButtonOf(item).Object());

  ShopManager& shop = world.Shop();
  ASSERT_TRUE(shop.notEnoughStarsPanel->ActiveSelf());
  // The figure is the price less the balance: with a price of 50 and 49 stars the line would read
  // "Stars still needed: 1".
  EXPECT_EQ(shop.missingStarsFigure->Object().GetComponent<Text>()->text,
            c.before + std::to_string(item.price - c.balance) + c.after);
}

INSTANTIATE_TEST_SUITE_P(Balances, ShopMissingStarsTest,
                         ::testing::Values(MissingCase{"OneStarShort", Localization::kEnglish, 49,
                                                       "Fire Meteor", "Stars still needed: ", ""},
                                           MissingCase{"AnEmptyBalance", Localization::kArabic, 0,
                                                       "Gold Meteor", "ينقصك ", " من النجوم"},
                                           MissingCase{"FarShort", Localization::kEnglish, 12,
                                                       "Toxic Meteor", "Stars still needed: ", ""}),
                         CaseName());

// The reward replaces the scene's own value, so the figure on the panel has to come from what was
// paid.
struct GiftCase {
  std::string name;
  std::string_view language;
  int reward;
};

class ShopGiftFigureTest : public ::testing::TestWithParam<GiftCase> {};

TEST_P(ShopGiftFigureTest, TheGiftPanelSaysHowManyStarsTheVideoPaid) {
  ShopWorld world(ShopWorld::WithStars(5), AdService::Mode::Complete, GetParam().language);
  world.Open();
  ShopManager& shop = world.Shop();
  shop.videoRewardStars = GetParam().reward;

  world.Tap(shop.giftButton->Object());
  world.RunFrame();

  ASSERT_TRUE(shop.giftStarsPanel->ActiveSelf());
  // The panel shows the reward alone, not the new balance: a reward of 35 reads "+35" while the
  // store goes from 5 to 40.
  EXPECT_EQ(shop.giftStarsFigure->Object().GetComponent<Text>()->text,
            "+" + std::to_string(GetParam().reward));
  EXPECT_EQ(world.store.GetInt("Stars"), 5 + GetParam().reward);
}

INSTANTIATE_TEST_SUITE_P(Rewards, ShopGiftFigureTest,
                         ::testing::Values(GiftCase{"English", Localization::kEnglish, 35},
                                           GiftCase{"Arabic", Localization::kArabic, 1}),
                         CaseName());

// Without a video the button would offer stars that cannot be earned, so it must be hidden as soon
// as the shop has opened.
TEST(ShopManagerTest, WithNoVideoReadyTheGiftButtonStaysHidden) {
  ShopWorld world(ShopWorld::WithStars(5), AdService::Mode::None);
  world.Open();
  EXPECT_FALSE(world.Shop().giftButton->Object().ActiveSelf());
}

// Holds the method that shows the tab, and whether that tab is the meteors one; the test picks the
// shown and the other widgets by that flag.
struct TabCase {
  std::string name;
  void (ShopManager::*show)();
  bool meteors;
};

class ShopTabsTest : public ::testing::TestWithParam<TabCase> {};

TEST_P(ShopTabsTest, TheShownTabIsDarkRedWithoutOutlineAndHighlightedTheOtherTheMirror) {
  ShopWorld world;
  world.Open();
  ShopManager& shop = world.Shop();
  // From the other tab, so that every part of the styling has to change.
  (shop.*(GetParam().meteors ? &ShopManager::ShowWorldsList : &ShopManager::ShowMeteorsList))();

  (shop.*GetParam().show)();

  // Sorting the widgets into shown and other lets one set of expectations serve both tabs.
  Text& shown = GetParam().meteors ? *shop.meteorsButtonText : *shop.worldsButtonText;
  Text& other = GetParam().meteors ? *shop.worldsButtonText : *shop.meteorsButtonText;
  GameObject& shownHighlight =
      GetParam().meteors ? *shop.meteorsButtonHighlight : *shop.worldsButtonHighlight;
  GameObject& otherHighlight =
      GetParam().meteors ? *shop.worldsButtonHighlight : *shop.meteorsButtonHighlight;
  EXPECT_EQ(shown.color, kDarkRed);
  EXPECT_FALSE(shown.GetComponent<Outline>()->Enabled());
  EXPECT_TRUE(shownHighlight.ActiveSelf());
  EXPECT_EQ(other.color, Color::White());
  EXPECT_TRUE(other.GetComponent<Outline>()->Enabled());
  EXPECT_FALSE(otherHighlight.ActiveSelf());
  EXPECT_EQ(shop.meteorsList->ActiveSelf(), GetParam().meteors);
  EXPECT_EQ(shop.worldsList->ActiveSelf(), !GetParam().meteors);
}

INSTANTIATE_TEST_SUITE_P(Tabs, ShopTabsTest,
                         ::testing::Values(TabCase{"Worlds", &ShopManager::ShowWorldsList, false},
                                           TabCase{"Meteors", &ShopManager::ShowMeteorsList, true}),
                         CaseName());

TEST(ShopManagerTest, TheTabsAreTappedAndTheWorldsListShowsItsNineThemes) {
  ShopWorld world;
  world.Open();
  ShopManager& shop = world.Shop();
  // The meteors list has to be the one showing, or the tap would have nothing to switch.
  ASSERT_TRUE(shop.meteorsList->ActiveSelf());

  // The tap aims at the label's parent, the object that carries the tab, and goes through the
  // input like a finger.
  world.Tap(*shop.worldsButtonText->Object().Parent());

  EXPECT_TRUE(shop.worldsList->ActiveSelf());
  EXPECT_FALSE(shop.meteorsList->ActiveSelf());
  int themes = 0;
  // Each comparison adds 0 or 1. Items also returns hidden rows, so the count does not depend on
  // which list is showing.
  for (ShopItemData* item : world.Items()) themes += item->type == ShopItemData::kThemeType;
  EXPECT_EQ(themes, 9);
}

struct BackCase {
  std::string name;
  bool panelOpen;
};

class ShopBackKeyTest : public ::testing::TestWithParam<BackCase> {};

TEST_P(ShopBackKeyTest, LeadsToTheMainMenu) {
  // With no stars, pressing a priced item opens the panel, which the second case needs.
  ShopWorld world(ShopWorld::WithStars(0));
  world.Open();
  if (GetParam().panelOpen) {
    ShopWorld::ButtonOf(world.Item("Fire Meteor")).Click();
    ASSERT_TRUE(world.Shop().notEnoughStarsPanel->ActiveSelf());
  }

  world.engine.GetInput().PressBack();
  world.RunFrame();

  // An open panel does not swallow the key: both cases expect the main menu to be loading after
  // one press.
  EXPECT_EQ(LoadingScreenManager::Instance(world.engine.GetWorld()).loadingOperation.SceneName(),
            "MainMenu");
}

INSTANTIATE_TEST_SUITE_P(Panels, ShopBackKeyTest,
                         ::testing::Values(BackCase{"NoPanel", false},
                                           BackCase{"NotEnoughStarsPanelOpen", true}),
                         CaseName());

TEST(ShopManagerTest, APanelClosesAndTheBackButtonLeadsToTheMainMenu) {
  ShopWorld world(ShopWorld::WithStars(0));
  world.Open();
  ShopManager& shop = world.Shop();
  ShopWorld::ButtonOf(world.Item("Fire Meteor")).Click();

  // Taps the first button found under the panel, which has to close it without leaving the shop.
  world.Tap(shop.notEnoughStarsPanel->GetComponentInChildren<Button>()->Object());
  EXPECT_FALSE(shop.notEnoughStarsPanel->ActiveSelf());

  shop.BackButton();
  EXPECT_EQ(LoadingScreenManager::Instance(world.engine.GetWorld()).loadingOperation.SceneName(),
            "MainMenu");
}

TEST(ShopManagerTest, NoPurchaseWhileTheShopIsDisabled) {
  // The balance covers the price, as the purchase at the end shows, so only the disabled shop can
  // have stopped the first press.
  ShopWorld world(ShopWorld::WithStars(500));
  world.Open();
  world.Shop().SetEnabled(false);
  ShopItemData& fire = world.Item("Fire Meteor");

  ShopWorld::ButtonOf(fire).Click();

  EXPECT_EQ(fire.ItemStatus, ShopItemData::Status::buy);
  EXPECT_TRUE(world.writes.empty());
  world.Shop().SetEnabled(true);
  ShopWorld::ButtonOf(fire).Click();
  EXPECT_EQ(fire.ItemStatus, ShopItemData::Status::active);
}

}  // namespace
}  // namespace meteors::testing
