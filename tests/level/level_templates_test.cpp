/*
 * Tests the level's canvas, game-over menus, worlds and base explosion as the asset library stores
 * them. The fixture reads the library and then builds a level world that uses the project's own
 * tags. Tests of behaviour copy a template into that world, run frames, and drive the copy through
 * its buttons and its game manager. Tests of plain data read a template's root without copying it.
 * Objects are found by name and path, so renaming or moving one in a template breaks the tests
 * that look for it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/game_manager.h"
#include "level/ground_base_collider_controller.h"
#include "level/level_world.h"
#include "platform/assets/asset_library.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "progress/audio_manager.h"
#include "screens/destroy_after_time.h"
#include "screens/loading_screen_manager.h"
#include "support/case_name.h"
#include "support/object_at_path.h"

namespace meteors {
namespace {

using testing::LevelWorld;

// The level's UI templates as the game reads them, copied into a level world.
class LevelTemplatesTest : public ::testing::Test {
 protected:
  // Makes a live copy in the level's world, so what a test changes is the copy and not the
  // library's template.
  GameObject& Copy(std::string_view name) {
    return level.world.Instantiate(library.GetTemplate(name));
  }
  static GameObject& Find(GameObject& root, std::string_view path) {
    return testing::ObjectAtPath(root, path);
  }
  // Follows the Button pointer unchecked, so the path has to lead to an object that carries one.
  static void Click(GameObject& root, std::string_view path) {
    Find(root, path).GetComponent<Button>()->Click();
  }

  // Declared before `level` because members are built in order: reading the library puts the
  // project's tags in place, and LevelWorld configures none itself under Tags::Project.
  // Destruction runs the other way, so the copies go before the templates they came from.
  AssetLibrary library{METEORS_ASSETS_DIR};
  LevelWorld level{LevelWorld::Tags::Project};
};

TEST_F(LevelTemplatesTest, TheLevelCanvasPausesResumesAndSwitchesTheSound) {
  GameObject& canvas = Copy("LevelCanvas");
  auto& manager = *canvas.GetComponent<GameManager>();
  GameObject& pauseMenu = Find(canvas, "Pause Menu");
  // The menu has to start hidden, or seeing it active after the click would prove nothing.
  ASSERT_FALSE(pauseMenu.ActiveSelf());
  level.RunFrame();

  Click(canvas, "Pause Button");
  EXPECT_TRUE(manager.IsGamePaused());
  EXPECT_TRUE(pauseMenu.ActiveSelf());
  // Pausing stops the clock, so the click on Resume below has to work while the time scale is 0.
  EXPECT_EQ(level.TimeScale(), 0);

  Click(canvas, "Pause Menu/Panel/Resume Button");
  EXPECT_FALSE(manager.IsGamePaused());
  EXPECT_FALSE(pauseMenu.ActiveSelf());
  EXPECT_EQ(level.TimeScale(), 1);

  Click(canvas, "Sound Button");
  // Read from the world's audio manager and not from the button, so this shows that the click
  // reached the shared switch. The button's picture is checked apart from it.
  EXPECT_TRUE(AudioManager::Instance(level.world).IsAudioOff());
  EXPECT_EQ(Find(canvas, "Sound Button").GetComponent<Image>()->sprite.Name(),
            "ui/level/sound_off");
  Click(canvas, "Sound Button");
  EXPECT_FALSE(AudioManager::Instance(level.world).IsAudioOff());
}

TEST_F(LevelTemplatesTest, TheSoundButtonOpensShowingTheSwitchAsItStands) {
  // Set before the canvas is copied, so the button has to take its picture from a switch that is
  // already off, with no click to prompt it.
  AudioManager::Instance(level.world).SetIsAudioOff(true);
  GameObject& canvas = Copy("LevelCanvas");
  level.RunFrame();
  const Image& image = *Find(canvas, "Sound Button").GetComponent<Image>();
  EXPECT_EQ(image.sprite.Name(), "ui/level/sound_off");

  Click(canvas, "Sound Button");
  EXPECT_EQ(image.sprite.Name(), "ui/level/sound_on");
}

TEST_F(LevelTemplatesTest, ThePauseMenuLeadsToTheMainMenuAndTheShop) {
  for (const auto& [button, scene] :
       {std::pair{"Main Menu Button", "MainMenu"}, std::pair{"Shop Button", "Shop"}}) {
    // A new world for each button keeps the scene load begun by the first click out of the second
    // check.
    LevelWorld fresh(LevelWorld::Tags::Project);
    GameObject& canvas = fresh.world.Instantiate(library.GetTemplate("LevelCanvas"));
    fresh.RunFrame();
    // The pause menu is still hidden here. The click goes straight to the Button component, so the
    // menu need not be opened first.
    Click(canvas, std::string("Pause Menu/Panel/") + button);
    // Only the name of the requested scene is compared, and no frame runs after the click, so the
    // load need not finish.
    EXPECT_EQ(LoadingScreenManager::Instance(fresh.world).loadingOperation.SceneName(), scene)
        << button;
  }
}

TEST_F(LevelTemplatesTest, ThePauseMenuIsLabelledInTheStoredLanguage) {
  // The language goes to two places: the store, which the game manager reads when it is created,
  // and the localization service, which the fixture has already built. Both are set before the
  // canvas is copied.
  level.StoreLanguage("Arabic");
  level.services.GetLocalization().SetCurrentLanguage("Arabic");
  GameObject& canvas = Copy("LevelCanvas");
  // Opened before the frame, so that the labels are active while it runs.
  canvas.GetComponent<GameManager>()->PauseGamePlay();
  level.RunFrame();

  EXPECT_EQ(Find(canvas, "Pause Menu/Panel/Resume Button/Label").GetComponent<Text>()->text,
            "متابعة");
  EXPECT_EQ(Find(canvas, "Pause Menu/Panel/Title").GetComponent<Text>()->text, "إيقاف مؤقت");
}

// One language's menu. `menu` is both the template to look up and the name the shown copy must
// have; `title` is the text expected inside it.
struct MenuCase {
  std::string language;
  std::string menu;
  std::string title;
};

class GameOverMenuTemplateTest : public LevelTemplatesTest,
                                 public ::testing::WithParamInterface<MenuCase> {};

TEST_P(GameOverMenuTemplateTest, ALossShowsTheMenuOfTheLanguageOverTheLevelCanvas) {
  // Has to come before the copy, because the game manager reads the language on creation and the
  // choice of menu depends on it.
  level.StoreLanguage(GetParam().language);
  GameObject& canvas = Copy("LevelCanvas");
  level.RunFrame();
  canvas.GetComponent<GameManager>()->SetLoseData();
  // The extra frame is a margin for a delay that ends exactly on a frame boundary.
  level.RunGameSeconds(GameManager::kGameOverMenuDelay + LevelWorld::kFrameSeconds);

  GameObject* menu = canvas.GetComponent<GameManager>()->GameOverMenuObject();
  // Stops the test on null, since the lines below dereference the menu.
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->Name(), GetParam().menu);
  EXPECT_EQ(menu->Parent(), &canvas);
  EXPECT_EQ(Find(*menu, "Panel/Figures/Title").GetComponent<Text>()->text, GetParam().title);
}

// Every figure and button of the menu, labels included, lies inside its panel, and the panel
// on the screen.
TEST_P(GameOverMenuTemplateTest, FiguresAndButtonsFitThePanelOnNarrowAndWideScreens) {
  GameObject& canvas = Copy("LevelCanvas");
  GameObject& menu = level.world.Instantiate(library.GetTemplate(GetParam().menu), std::nullopt,
                                             std::nullopt, &canvas);
  // Kept apart from `labels`: both lists are measured, but only these objects are also asked for a
  // Text or Button at the end.
  const std::vector<std::string> paths = {"Panel/Figures/Score Row/Current Score",
                                          "Panel/Figures/Best Row/High Score",
                                          "Panel/Figures/Wave Row/Current Wave",
                                          "Panel/Figures/Stars Row/Total Stars",
                                          "Panel/Watch Video Button",
                                          "Panel/Buttons/Replay Button",
                                          "Panel/Buttons/Main Menu Button",
                                          "Panel/Buttons/Shop Button",
                                          "Panel/Buttons/Rate Button"};
  const std::vector<std::string> labels = {
      "Panel/Buttons/Replay Button/Label", "Panel/Buttons/Main Menu Button/Label",
      "Panel/Buttons/Shop Button/Label", "Panel/Buttons/Rate Button/Label"};
  // Width to height is 3:4, 3:7 and 9:16. One copy serves the three screens, since ScreenRect
  // takes the screen size as an argument.
  for (const Vec2 screen : {Vec2{1536, 2048}, Vec2{1080, 2520}, Vec2{540, 960}}) {
    // `value()` throws when there is no rectangle, so a missing one fails the test.
    const UiRect panel = UiLayout::ScreenRect(Find(menu, "Panel"), screen).value();
    EXPECT_GE(panel.x, 0);
    EXPECT_GE(panel.y, 0);
    EXPECT_LE(panel.Right(), screen.x);
    // y counts upwards from the bottom edge, so Top() is the larger y of a rectangle.
    EXPECT_LE(panel.Top(), screen.y);
    std::vector<std::string> shown = paths;
    shown.insert(shown.end(), labels.begin(), labels.end());
    for (const std::string& path : shown) {
      const UiRect part = UiLayout::ScreenRect(Find(menu, path), screen).value();
      EXPECT_GE(part.x, panel.x) << path;
      EXPECT_GE(part.y, panel.y) << path;
      EXPECT_LE(part.Right(), panel.Right()) << path;
      EXPECT_LE(part.Top(), panel.Top()) << path;
    }
  }
  // An empty container could lie inside the panel too, so this shows that the paths lead to real
  // figures and buttons.
  for (const std::string& path : paths) {
    GameObject& part = Find(menu, path);
    EXPECT_TRUE(part.GetComponent<Text>() || part.GetComponent<Button>()) << path;
  }
}

// The language names each case, so two entries must not share one.
INSTANTIATE_TEST_SUITE_P(Languages, GameOverMenuTemplateTest,
                         ::testing::Values(MenuCase{"English", "EnglishGameOverMenu", "Game Over"},
                                           MenuCase{"Arabic", "ArabicGameOverMenu",
                                                    "انتهت اللعبة"}),
                         CaseName(&MenuCase::language));

TEST_F(LevelTemplatesTest, TheArabicMenuReadsFromTheRight) {
  const GameObject& english = library.GetTemplate("EnglishGameOverMenu").Root();
  const GameObject& arabic = library.GetTemplate("ArabicGameOverMenu").Root();
  for (const char* button : {"Replay Button", "Main Menu Button", "Shop Button", "Rate Button"}) {
    const auto* left = english.FindChild("Panel")
                           ->FindChild("Buttons")
                           ->FindChild(button)
                           ->GetComponent<RectTransform>();
    const auto* right = arabic.FindChild("Panel")
                            ->FindChild("Buttons")
                            ->FindChild(button)
                            ->GetComponent<RectTransform>();
    // Mirrored about the middle: an anchor at 0.25 on one side pairs with 0.75 on the other, and
    // an offset of 10 with -10. Only x is compared.
    EXPECT_FLOAT_EQ(right->anchorMin.x, 1 - left->anchorMin.x) << button;
    EXPECT_FLOAT_EQ(right->anchoredPosition.x, -left->anchoredPosition.x) << button;
  }
}

TEST_F(LevelTemplatesTest, EveryWorldsGroundBaseCarriesTheBaseController) {
  for (const char* world : {"CityWorld", "WesternWorld", "FairyWorld", "SnowWorld", "PiratesWorld",
                            "SpookyWorld", "DesertWorld", "NightWorld", "HolidayWorld"}) {
    const GameObject* base = library.GetTemplate(world).Root().FindChild("Ground Base");
    ASSERT_NE(base, nullptr) << world;
    EXPECT_EQ(base->TagName(), "Ground_Base") << world;
    EXPECT_NE(base->GetComponent<BoxCollider2D>(), nullptr) << world;
    const auto* controller = base->GetComponent<GroundBaseColliderController>();
    ASSERT_NE(controller, nullptr) << world;
    // Compares addresses, so the link must lead to the library's own explosion template; another
    // one with equal content would not pass.
    EXPECT_EQ(controller->explosion, &library.GetTemplate("GroundBaseExplosion")) << world;
  }
}

TEST_F(LevelTemplatesTest, TheBaseExplosionShowsItsPictureForASecond) {
  const GameObject& explosion = library.GetTemplate("GroundBaseExplosion").Root();
  ASSERT_NE(explosion.GetComponent<SpriteRenderer>(), nullptr);
  EXPECT_EQ(explosion.GetComponent<SpriteRenderer>()->sprite.Name(), "effects/explosion");
  ASSERT_NE(explosion.GetComponent<DestroyAfterTime>(), nullptr);
  // Reads the stored time only; no clock runs in this test.
  EXPECT_EQ(explosion.GetComponent<DestroyAfterTime>()->destroyTime, 1);
}

}  // namespace
}  // namespace meteors
