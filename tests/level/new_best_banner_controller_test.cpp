/*
 * Tests that the new-best banner shows once in a level, at the first score above the best the
 * level started with, and plays its sound once. BannerLevel builds a small level over a store with
 * a chosen best. Points go in through the score manager, a frame runs, and then the text's alpha
 * and the sound player's count are read. The last test opens the real level scene twice, so the
 * best reached in the first level is the one to beat in the second.
 */
#include "level/new_best_banner_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/score_manager.h"
#include "platform/audio/sound_player.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/audio_manager.h"
#include "progress/game_information.h"
#include "progress/progress_world.h"
#include "screens/screens_world.h"
#include "support/case_name.h"

namespace meteors {
namespace {

using testing::ProgressWorld;

// A level over a store whose best is `storedBest`: the score keeper, the banner and the
// shared sound player counting what it plays.
class BannerLevel {
 public:
  // The best is stored first, so that it is there when the game information, the score keeper and
  // the banner start. The closing frame lets them run once before any points arrive.
  explicit BannerLevel(int storedBest) {
    world.store.SetInt(GameInformation::kHighscoreKey, storedBest);
    world.AddGameInformation();
    World& scene = world.engine.GetWorld();
    GameObject& audio = scene.CreateObject("AudioManager");
    audio.AddComponent<AudioManager>();
    player = audio.AddComponent<SoundPlayer>();
    GameObject& keeper = scene.CreateObject("ScoreManager");
    // Inactive while its links are filled in, so that the manager does not start without them. The
    // banner below is built the same way.
    keeper.SetActive(false);
    score = keeper.AddComponent<ScoreManager>();
    score->currentScore = &world.currentScore;
    score->highScoreValue = &world.highScore;
    keeper.SetActive(true);
    GameObject& object = scene.CreateObject("New Best Banner");
    object.SetActive(false);
    object.AddComponent<RectTransform>();
    text = object.AddComponent<Text>();
    text->SetText("New best!");
    banner = object.AddComponent<NewBestBannerController>();
    banner->bannerSound = SoundClip("new_best_banner", "new_best_banner.wav");
    object.SetActive(true);
    world.RunFrame();
  }

  // Goes by the text's alpha, so a banner faded to 0 counts as hidden even while its object is
  // active.
  bool Visible() const { return text->color.a > 0; }
  // Counts in steps of 1/60 s and rounds up: 0.11 s gives 7 frames.
  void RunSeconds(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) world.RunFrame();
  }

  ProgressWorld world;
  SoundPlayer* player = nullptr;
  ScoreManager* score = nullptr;
  Text* text = nullptr;
  NewBestBannerController* banner = nullptr;
};

struct BestCase {
  const char* name;
  int storedBest;
  // Amounts added call by call, not running totals: {300, 201} makes a score of 300 and then 501.
  std::vector<int> points;
  // The call of `points` whose score passes the stored best; -1 for none.
  int passing;
};

class NewBestBannerTest : public ::testing::TestWithParam<BestCase> {};

TEST_P(NewBestBannerTest, ShowsOnceWhenTheScorePassesTheBestTheLevelStartedWith) {
  const BestCase& c = GetParam();
  BannerLevel level(c.storedBest);
  EXPECT_FALSE(level.Visible());

  for (int i = 0; i < static_cast<int>(c.points.size()); ++i) {
    level.score->SetPlayerScore(c.points[static_cast<std::size_t>(i)]);
    level.world.RunFrame();
    // Visibility is expected after the passing call alone, while IsNewBest and the play count of 1
    // hold from that call on. With `passing` 1 of four calls, the banner shows after call 1, and
    // the other two hold for calls 1 to 3.
    EXPECT_EQ(level.Visible(), i == c.passing) << "after call " << i;
    EXPECT_EQ(level.score->IsNewBest(), c.passing >= 0 && i >= c.passing)
        << "the game-over menu's rule, after call " << i;
    EXPECT_EQ(level.player->PlayCount(), c.passing >= 0 && i >= c.passing ? 1 : 0);
    // Waits out a whole showing and 0.1 s more, so a banner seen after the next call can only be a
    // new one.
    level.RunSeconds(level.banner->showSeconds + 0.1);
    EXPECT_FALSE(level.Visible()) << "played out after call " << i;
  }
  if (c.passing >= 0) {
    EXPECT_EQ(level.player->LastClipName(), "new_best_banner");
  }
}

// The first case scores 300, 501, 551 and 951, so later points beat the raised best without a
// second showing. The third scores 500, 500 and 501, where the ties do not count. The last stops
// at 499.
INSTANTIATE_TEST_SUITE_P(
    Levels, NewBestBannerTest,
    ::testing::Values(BestCase{"PassingTheBestAndThenTheRaisedBest", 500, {300, 201, 50, 400}, 1},
                      BestCase{"ALevelThatStartsWithBestZero", 0, {10, 20}, 0},
                      BestCase{"EqualingTheBestIsNotNew", 500, {500, 0, 1}, 2},
                      BestCase{"BelowTheBestAllLevel", 500, {100, 399}, -1}),
    CaseName());

// The level scene as the game loads it, twice in one run: each level measures against
// the best it started with.
TEST(NewBestBannerLevelTest, EachLevelShowsItOnceAgainstTheBestItStartedWith) {
  testing::ScreensWorld world;
  world.Open("Level");
  // Looks the banner up on every call, because opening the level again brings a new scene and a
  // kept pointer could go stale.
  auto banner = [&] {
    return world.Find("LevelCanvas/New Best Banner").GetComponent<NewBestBannerController>();
  };
  // Taken once and still read after the second Open, so the test relies on the audio object
  // outliving the level.
  const SoundPlayer& player =
      *AudioManager::Present(world.engine.GetWorld())->Object().GetComponent<SoundPlayer>();
  // Plays are counted from here, so a sound made while the level opened does not matter.
  const int playsBefore = player.PlayCount();
  ASSERT_FALSE(banner()->IsShowing());

  ScoreManager::Instance(world.engine.GetWorld()).SetPlayerScore(30);
  world.RunFrame();
  EXPECT_TRUE(banner()->IsShowing()) << "a first best of 0 is passed by the first points";
  EXPECT_EQ(player.PlayCount(), playsBefore + 1);
  EXPECT_EQ(player.LastClipName(), "new_best_banner");

  world.Open("Level");
  ScoreManager& score = ScoreManager::Instance(world.engine.GetWorld());
  // The best is now 30 from the first level: 30 only ties it, and the 5 points below make 35,
  // which passes it.
  score.SetPlayerScore(30);
  world.RunFrame();
  EXPECT_FALSE(banner()->IsShowing()) << "equal to the best of the last level";
  score.SetPlayerScore(5);
  world.RunFrame();
  EXPECT_TRUE(banner()->IsShowing());
  EXPECT_EQ(player.PlayCount(), playsBefore + 2);
}

}  // namespace
}  // namespace meteors
