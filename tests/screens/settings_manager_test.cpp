/*
 * Opens the title scene in a test world, taps the button that brings up the settings menu, and
 * checks the menu through further taps on objects named by their paths. The fixture's constructor
 * does the opening, so a test body starts with the menu on screen. Results are read back through
 * the same world: sprites and labels from the scene, the language and its stored key from the
 * services and the store, the sound from the audio manager and listener.
 */
#include "screens/settings_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio_listener.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/audio_manager.h"
#include "screens/screens_world.h"
#include "screens/title_screen_manager.h"
#include "support/case_name.h"

namespace meteors {
namespace {

constexpr const char* kMenu = "Canvas/SettingsMenu";

// The path of an element of the menu's panel.
std::string InPanel(std::string_view element) {
  std::string path = kMenu;
  path += "/Panel/";
  path += element;
  return path;
}
// Equal to InPanel("Sound Button"), but a literal, so it can be a compile-time constant.
constexpr const char* kSound = "Canvas/SettingsMenu/Panel/Sound Button";

// The title screen with its settings menu opened by the settings button.
class SettingsMenuTest : public ::testing::Test {
 protected:
  // The default argument lets GoogleTest build the fixture without arguments, while a derived
  // fixture can pick another language before the scene opens. The order matters: the menu exists
  // only after the tap, so it is looked up last.
  explicit SettingsMenuTest(std::string_view language = Localization::kEnglish) : world(language) {
    world.Open("MainMenu");
    world.Tap("Canvas/Title Screen/Settings Button");
    settings = world.Find(kMenu).GetComponent<SettingsManager>();
  }

  // Looks the image up on each call, so a check after a tap sees the current picture.
  const Sprite& SoundPicture() { return world.Find(kSound).GetComponent<Image>()->sprite; }
  const std::string& Label(std::string_view path) {
    return world.Find(path).GetComponent<Text>()->GetText();
  }

  testing::ScreensWorld world;
  // Belongs to the menu the constructor opened; it isn't updated when a test closes that menu and
  // opens another.
  SettingsManager* settings = nullptr;
};

TEST_F(SettingsMenuTest, EachLanguageButtonSwitchesTheLanguageAndStoresItAtOnce) {
  struct Case {
    const char* button;
    std::string_view language;
  };
  // Arabic comes first because the world starts in English: each tap then makes a real change,
  // English to Arabic and back.
  for (const Case& c : {Case{"Arabic Button", Localization::kArabic},
                        Case{"English Button", Localization::kEnglish}}) {
    SCOPED_TRACE(c.button);
    world.Tap(InPanel(c.button));

    EXPECT_EQ(world.services.GetLocalization().CurrentLanguage(), c.language);
    EXPECT_EQ(world.store.GetString(Localization::kLanguageKey), c.language)
        << "stored before the next frame";
    // The expected title is translated after the tap, so it is in the language just chosen.
    EXPECT_EQ(Label(InPanel("Title")), world.services.GetLocalization().Translate("SettingsButton"))
        << "the menu relabels itself";
  }
}

TEST_F(SettingsMenuTest, TheSoundButtonTogglesTheSoundAndShowsItsState) {
  ASSERT_NE(settings, nullptr);
  // muteOnSprite is the picture while the sound is on, and muteOffSprite the one while it is off.
  EXPECT_EQ(SoundPicture(), settings->muteOnSprite) << "sound on when the menu opens";

  world.Tap(kSound);
  EXPECT_TRUE(AudioManager::Instance(world.engine.GetWorld()).IsAudioOff());
  EXPECT_EQ(AudioListener::Volume(), 0);
  EXPECT_EQ(SoundPicture(), settings->muteOffSprite);

  world.Tap(kSound);
  EXPECT_FALSE(AudioManager::Instance(world.engine.GetWorld()).IsAudioOff());
  EXPECT_EQ(AudioListener::Volume(), 1);
  EXPECT_EQ(SoundPicture(), settings->muteOnSprite);
}

// The sound state outlives the menu, so a new menu has to read it on opening.
TEST_F(SettingsMenuTest, AMenuOpenedWithTheSoundOffShowsIt) {
  world.Tap(kSound);
  world.Tap("Canvas/SettingsMenu/Panel/Close Button");

  world.Tap("Canvas/Title Screen/Settings Button");

  // Looked up afresh, since `settings` points into the menu closed above.
  EXPECT_EQ(SoundPicture(), world.Find(kMenu).GetComponent<SettingsManager>()->muteOffSprite);
}

struct SceneButton {
  const char* button;
  const char* scene;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one SettingsMenuTest already has.
class SettingsMenuSceneButtonTest : public SettingsMenuTest,
                                    public ::testing::WithParamInterface<SceneButton> {};

TEST_P(SettingsMenuSceneButtonTest, LoadsItsScene) {
  world.Tap(InPanel(GetParam().button));

  EXPECT_EQ(world.Loading(), GetParam().scene);
}

// The cases are named by scene, as in "LoadsItsScene/Credits": SceneButton has no `name` field,
// and the button texts contain spaces, which test names may not.
INSTANTIATE_TEST_SUITE_P(CreditsAndTutorial, SettingsMenuSceneButtonTest,
                         ::testing::Values(SceneButton{"Credits Button", "Credits"},
                                           SceneButton{"Tutorial Button", "Tutorial"}),
                         CaseName(&SceneButton::scene));

TEST_F(SettingsMenuTest, ClosingRemovesOnlyTheMenu) {
  GameObject& canvas = world.Find("Canvas");
  // Counted with the menu open, hence one less after closing.
  const std::size_t children = canvas.ChildCount();

  world.Tap("Canvas/SettingsMenu/Panel/Close Button");

  EXPECT_EQ(canvas.ChildCount(), children - 1);
  EXPECT_TRUE(world.Find("Canvas/Title Screen/Play Button").ActiveInHierarchy());
  EXPECT_EQ(world.Loading(), "");
}

TEST_F(SettingsMenuTest, OnlyTheButtonOfTheLanguageInUseIsHighlighted) {
  const auto picture = [&](const char* button) {
    return world.Find(InPanel(button)).GetComponent<Image>()->sprite.Name();
  };
  EXPECT_EQ(picture("English Button"), "ui/button_selected");
  EXPECT_EQ(picture("Arabic Button"), "ui/button");

  world.Tap(InPanel("Arabic Button"));
  EXPECT_EQ(picture("English Button"), "ui/button");
  EXPECT_EQ(picture("Arabic Button"), "ui/button_selected");
  EXPECT_NE(world.Find(InPanel("Arabic Button/Label")).GetComponent<Text>()->color,
            world.Find(InPanel("English Button/Label")).GetComponent<Text>()->color)
      << "the label reads on either face";
}

class ArabicSettingsMenuTest : public SettingsMenuTest {
 protected:
  ArabicSettingsMenuTest() : SettingsMenuTest(Localization::kArabic) {}
};

TEST_F(ArabicSettingsMenuTest, TheLabelsAreInArabicAndTheArabicButtonNamesItsLanguage) {
  EXPECT_EQ(Label("Canvas/SettingsMenu/Panel/Title"), "الإعدادات");
  // The comparison is exact, and the space at the end is part of the expected label.
  EXPECT_EQ(Label("Canvas/SettingsMenu/Panel/Arabic Button/Label"), "اللغة العربية ");
  EXPECT_EQ(Label("Canvas/SettingsMenu/Panel/English Button/Label"), "English");
}

}  // namespace
}  // namespace meteors
