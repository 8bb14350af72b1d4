/*
 * Changes the wave number under a live banner and checks its words, its visibility and how often
 * its sound plays. BannerLevel sets the language, the sound player and wave 1 before it switches
 * the banner on, then runs two frames, so a test starts from a settled opening wave. The whole
 * sequence runs once for each language.
 */
#include "level/wave_banner_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "core/integer_variable.h"
#include "level/level_world.h"
#include "platform/audio/sound_player.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/audio_manager.h"
#include "screens/localized_text.h"
#include "support/case_name.h"

namespace meteors {
namespace {

using testing::LevelWorld;

// A level whose wave is `wave`, with the banner over it in the stored language and the
// shared sound player counting what it plays.
class BannerLevel {
 public:
  explicit BannerLevel(const std::string& language) {
    level.StoreLanguage(language);
    level.services.GetLocalization().SetCurrentLanguage(language);
    GameObject& audio = level.world.CreateObject("AudioManager");
    audio.AddComponent<AudioManager>();
    player = audio.AddComponent<SoundPlayer>();
    // Set before the banner is switched on, so that wave 1 is what it starts with and the later 2
    // is the first change it can see.
    wave.SetIntegerValue(1);
    GameObject& object = level.world.CreateObject("Wave Banner");
    object.SetActive(false);
    object.AddComponent<RectTransform>();
    text = object.AddComponent<Text>();
    object.AddComponent<LocalizedText>()->phrase = "WaveBanner";
    banner = object.AddComponent<WaveBannerController>();
    banner->currentWave = &wave;
    banner->bannerSound = SoundClip("wave_banner", "wave_banner.wav");
    object.SetActive(true);
    level.RunFrames(2);
  }

  // A banner part of the way through a fade still counts as visible; only an alpha of zero hides
  // it.
  bool Visible() const { return text->color.a > 0; }

  LevelWorld level;
  IntegerVariable wave;
  SoundPlayer* player = nullptr;
  Text* text = nullptr;
  WaveBannerController* banner = nullptr;
};

// The expected texts hold the wave number, so they check both the translated phrase and the number
// put into it.
struct LanguageCase {
  const char* name;
  const char* secondWave;
  const char* thirdWave;
};

class WaveBannerTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(WaveBannerTest, AnnouncesEachChangeOfWaveOnceAndNothingElse) {
  BannerLevel level(GetParam().name);
  EXPECT_FALSE(level.Visible()) << "the opening wave is not announced";
  EXPECT_EQ(level.player->PlayCount(), 0);

  level.wave.SetIntegerValue(2);
  level.level.RunFrames(2);
  EXPECT_TRUE(level.Visible());
  EXPECT_EQ(level.text->text, GetParam().secondWave);
  EXPECT_EQ(level.player->PlayCount(), 1);

  // The same wave for a while: the banner plays out and does not come back.
  level.level.RunGameSeconds(level.banner->showSeconds * 2);
  EXPECT_FALSE(level.Visible());
  // The count also catches a banner that came back and left again in that time, which the
  // visibility check alone would miss.
  EXPECT_EQ(level.player->PlayCount(), 1);

  // A second change shows that a banner which has played out can start again.
  level.wave.SetIntegerValue(3);
  level.level.RunFrames(2);
  EXPECT_TRUE(level.Visible());
  EXPECT_EQ(level.text->text, GetParam().thirdWave);
  EXPECT_EQ(level.player->PlayCount(), 2);
  EXPECT_EQ(level.player->LastClipName(), "wave_banner");
}

INSTANTIATE_TEST_SUITE_P(Languages, WaveBannerTest,
                         ::testing::Values(LanguageCase{"English", "Wave 2", "Wave 3"},
                                           LanguageCase{"Arabic", "الموجة 2", "الموجة 3"}),
                         CaseName());

}  // namespace
}  // namespace meteors
