/*
 * Drives a GameManager inside a LevelWorld and checks how pausing, focus changes, a loss and an
 * extra life move it between running, paused and game over. The table-driven suite plays a list of
 * events with one frame after each and compares the flags, the time scale and the shown menus; the
 * other tests follow one path in more detail. AddGameManager has to run before level.gameManager
 * is used, and whatever the manager reads at its creation has to be set before that. The delay
 * before the game-over menu counts game time, so it stands still at time scale 0.
 */
#include "level/game_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game_pool_object_utility.h"
#include "core/recycle_game_object.h"
#include "core/recycle_probe.h"
#include "level/level_world.h"
#include "progress/audio_manager.h"
#include "screens/loading_screen_manager.h"
#include "support/case_name.h"

namespace meteors {
namespace {

using testing::LevelWorld;
using testing::RecycleProbe;

// Game time the menu may take beyond its delay: it shows in the frame whose time first
// reaches the delay.
constexpr double kOneFrame = LevelWorld::kFrameSeconds;

// LoseNow only reports the loss; Lose also waits until the game-over menu is due.
enum class Event {
  Toggle,
  Back,
  FocusLost,
  FocusGained,
  SystemPaused,
  SystemResumed,
  Lose,
  LoseNow,
  ExtraLife
};

// One row of the table: the events, played in order on a running level, and the state expected one
// frame after the last of them. The rows fill the fields by position, so the order here is the
// order of the table's columns.
struct StateCase {
  std::string name;
  std::vector<Event> events;
  bool gamePaused;
  bool isGameOver;
  double timeScale;
  bool pauseMenuShown;
  bool gameOverMenuShown;
};

// Plays one event, then runs one frame. The frame belongs to the event: a press of the back key is
// handed to the input and takes effect when a frame runs, so without it the next event would meet
// the state from before the press.
void Apply(LevelWorld& level, Event event) {
  GameManager& manager = *level.gameManager;
  switch (event) {
    case Event::Toggle:
      manager.PauseGamePlay();
      break;
    case Event::Back:
      level.engine.GetInput().PressBack();
      break;
    case Event::FocusLost:
      level.world.BroadcastFocus(false);
      break;
    case Event::FocusGained:
      level.world.BroadcastFocus(true);
      break;
    case Event::SystemPaused:
      level.world.BroadcastPause(true);
      break;
    case Event::SystemResumed:
      level.world.BroadcastPause(false);
      break;
    case Event::Lose:
      manager.SetLoseData();
      level.RunGameSeconds(GameManager::kGameOverMenuDelay + kOneFrame);
      break;
    case Event::LoseNow:
      manager.SetLoseData();
      break;
    case Event::ExtraLife:
      manager.SetExtraLife();
      break;
  }
  level.RunFrame();
}

class GameManagerStateTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(GameManagerStateTest, EndsInTheStateOfTheTable) {
  LevelWorld level;
  level.AddGameManager();
  // One frame passes before the first event, so a row with no events describes a level that has
  // just begun to run.
  level.RunFrame();
  for (Event event : GetParam().events) Apply(level, event);

  const GameManager& manager = *level.gameManager;
  EXPECT_EQ(manager.IsGamePaused(), GetParam().gamePaused);
  EXPECT_EQ(manager.IsGameOver(), GetParam().isGameOver);
  // The table holds 0 and 1 alone, which a double represents exactly, so no tolerance is needed.
  EXPECT_EQ(level.TimeScale(), GetParam().timeScale);
  EXPECT_EQ(level.pauseMenu->ActiveSelf(), GetParam().pauseMenuShown);
  // The level's own look-up and the manager's pointer have to agree, so that after an extra life
  // neither still reports a menu.
  EXPECT_EQ(level.ShownGameOverMenu() != nullptr, GetParam().gameOverMenuShown);
  EXPECT_EQ(manager.GameOverMenuObject() != nullptr, GetParam().gameOverMenuShown);
}

using E = Event;
// The columns after the events are paused, game over, time scale, pause menu, game-over menu. For
// {Lose, ExtraLife}, Lose first gives true, true, 0, false, true; the extra life then takes back
// the loss and swaps the menus but leaves the level frozen, which gives true, false, 0, true,
// false. A Toggle or Back after that lets play run at 1 again.
INSTANTIATE_TEST_SUITE_P(
    States, GameManagerStateTest,
    ::testing::Values(
        StateCase{"StartsRunning", {}, false, false, 1, false, false},
        StateCase{"TogglePauses", {E::Toggle}, true, false, 0, true, false},
        StateCase{"SecondToggleResumes", {E::Toggle, E::Toggle}, false, false, 1, false, false},
        StateCase{
            "BackKeyResumesAPausedLevel", {E::Toggle, E::Back}, false, false, 1, false, false},
        StateCase{"BackKeyNeverPauses", {E::Back}, false, false, 1, false, false},
        StateCase{"LosingFocusChangesNothing", {E::FocusLost}, false, false, 1, false, false},
        StateCase{"RegainingFocusComesBackPaused",
                  {E::FocusLost, E::FocusGained},
                  true,
                  false,
                  0,
                  true,
                  false},
        StateCase{"SystemResumeComesBackPaused",
                  {E::SystemPaused, E::SystemResumed},
                  true,
                  false,
                  0,
                  true,
                  false},
        StateCase{"FocusIsIgnoredWhilePaused",
                  {E::Toggle, E::FocusLost, E::FocusGained},
                  true,
                  false,
                  0,
                  true,
                  false},
        StateCase{"LosingRunsOnUntilTheMenu", {E::LoseNow}, false, true, 1, false, false},
        StateCase{"TogglingWhileLosingFreezesWithoutAMenu",
                  {E::LoseNow, E::Toggle},
                  true,
                  true,
                  0,
                  false,
                  false},
        StateCase{"BackKeyDoesNothingWhileLosing",
                  {E::LoseNow, E::Toggle, E::Back},
                  true,
                  true,
                  0,
                  false,
                  false},
        StateCase{"LostLevelShowsTheGameOverMenuFrozen", {E::Lose}, true, true, 0, false, true},
        StateCase{"BackKeyOnTheGameOverMenuKeepsItFrozen",
                  {E::Lose, E::Back},
                  true,
                  true,
                  0,
                  false,
                  true},
        StateCase{"FocusIsIgnoredOnTheGameOverMenu",
                  {E::Lose, E::FocusLost, E::FocusGained},
                  true,
                  true,
                  0,
                  false,
                  true},
        StateCase{"SystemPauseIsIgnoredOnTheGameOverMenu",
                  {E::Lose, E::SystemPaused, E::SystemResumed},
                  true,
                  true,
                  0,
                  false,
                  true},
        StateCase{
            "ExtraLifeWaitsOnThePauseMenu", {E::Lose, E::ExtraLife}, true, false, 0, true, false},
        StateCase{"ResumingAfterAnExtraLifeRunsAgain",
                  {E::Lose, E::ExtraLife, E::Toggle},
                  false,
                  false,
                  1,
                  false,
                  false},
        StateCase{"BackKeyResumesAfterAnExtraLife",
                  {E::Lose, E::ExtraLife, E::Back},
                  false,
                  false,
                  1,
                  false,
                  false}),
    CaseName());

// Both spawns use the same template. Had the registry survived the creation of the manager, the
// second spawn would reuse the first pool and one MeteorPool would be counted; with the registry
// emptied it makes a new pool beside the old one, which gives 2.
TEST(GameManagerTest, CreationEmptiesThePoolRegistryAndSetsTheTimeScaleTo1) {
  LevelWorld level;
  auto root = std::make_unique<GameObject>("Meteor");
  root->AddComponent<RecycleGameObject>();
  const Template meteor(std::move(root));
  GamePoolObjectUtility::Instantiate(level.engine.GetWorld(), &meteor, {0, 0, 0}, 0);
  // Starts from 0, so that the time scale of 1 checked at the end must come from the creation of
  // the manager.
  level.engine.GetClock().SetTimeScale(0);

  level.AddGameManager();
  GamePoolObjectUtility::Instantiate(level.engine.GetWorld(), &meteor, {0, 0, 0}, 0);

  std::vector<GameObject*> pools;
  level.world.ForEachActiveObject([&](GameObject& object) {
    if (object.Name() == "MeteorPool") pools.push_back(&object);
  });
  EXPECT_EQ(pools.size(), 2u) << "the pool of before the creation is forgotten";
  EXPECT_EQ(level.TimeScale(), 1);
}

TEST(GameManagerTest, CreationRegistersTheLevelCanvasWithTheSceneLoader) {
  LevelWorld level;
  level.AddGameManager();

  // The canvas has to be registered by the time AddGameManager returns; the test runs no frame of
  // its own before looking.
  EXPECT_EQ(LoadingScreenManager::Instance(level.engine.GetWorld()).currentSceneCanvas.Get(),
            level.canvas);
}

// The button is a pointer to a member function, so a row picks the handler and the test calls it
// on its own manager.
struct LeaveCase {
  std::string name;
  void (GameManager::*button)();
  std::string scene;
};

class GameManagerLeaveTest : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(GameManagerLeaveTest, LoadsTheSceneAndLeavesTheTimeScaleAsItIs) {
  LevelWorld level;
  level.AddGameManager();
  // Pausing first brings the time scale to 0, so a button that set it back to 1 would be noticed.
  level.gameManager->PauseGamePlay();

  (level.gameManager->*GetParam().button)();

  // No frame is run after the press, so this reads the scene asked for and does not depend on the
  // load being finished.
  EXPECT_EQ(LoadingScreenManager::Instance(level.engine.GetWorld()).loadingOperation.SceneName(),
            GetParam().scene);
  EXPECT_EQ(level.TimeScale(), 0) << "the next level load sets it to 1";
}

INSTANTIATE_TEST_SUITE_P(Buttons, GameManagerLeaveTest,
                         ::testing::Values(LeaveCase{"Shop", &GameManager::ShopButton, "Shop"},
                                           LeaveCase{"MainMenu", &GameManager::MainMenuButton,
                                                     "MainMenu"}),
                         CaseName());

TEST(GameManagerTest, TheGameOverMenuOpensAfterSixTenthsOfASecondOfGameTime) {
  LevelWorld level;
  level.AddGameManager();
  level.RunFrame();
  const double lost = level.GameTime();
  level.gameManager->SetLoseData();

  // Every frame that ends before the delay has run out.
  while (level.GameTime() + kOneFrame - lost < GameManager::kGameOverMenuDelay - kOneFrame / 2) {
    // The condition looks one frame ahead and stops half a frame short of the delay, so rounding
    // in the summed frame times cannot let the due frame into the loop. With frames of 1/60 s and
    // a delay of 0.6 s, the menu is due in frame 36 and the loop runs frames 1 to 35.
    level.RunFrame();
    ASSERT_EQ(level.ShownGameOverMenu(), nullptr) << "at game time " << level.GameTime() - lost;
    ASSERT_EQ(level.TimeScale(), 1) << "play goes on meanwhile";
    ASSERT_TRUE(level.pauseButton->interactable);
  }
  // The first of these is the frame in which the menu is due; the second allows for a sum of frame
  // times that falls just short of the delay.
  level.RunFrames(2);

  GameObject* menu = level.ShownGameOverMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu, level.gameManager->GameOverMenuObject());
  EXPECT_EQ(menu->Parent(), level.canvasObject);
  EXPECT_EQ(menu->GetTransform().LocalPosition().x, 3) << "the designed local place is kept";
  EXPECT_EQ(menu->GetTransform().LocalPosition().y, 4);
  EXPECT_EQ(level.TimeScale(), 0);
  EXPECT_FALSE(level.pauseButton->interactable);
  EXPECT_FALSE(level.pauseMenu->ActiveSelf());
}

TEST(GameManagerTest, TheBackKeyLeavesForTheMainMenuFromTheGameOverMenuButNotBefore) {
  LevelWorld level;
  level.AddGameManager();
  level.RunFrame();
  level.gameManager->SetLoseData();
  level.RunFrame();
  // Gives the name of the scene being loaded, which is empty as long as no load was asked for.
  auto loading = [&] {
    return LoadingScreenManager::Instance(level.world).loadingOperation.SceneName();
  };

  level.engine.GetInput().PressBack();
  level.RunFrame();
  EXPECT_EQ(loading(), "") << "the menu is not shown yet";

  // Two frames have already run since the loss, so the bare delay is enough here and needs no
  // frame on top.
  level.RunGameSeconds(GameManager::kGameOverMenuDelay);
  ASSERT_NE(level.ShownGameOverMenu(), nullptr);
  level.engine.GetInput().PressBack();
  level.RunFrame();
  EXPECT_EQ(loading(), "MainMenu");
}

TEST(GameManagerTest, PausingWhileLosingHoldsTheMenuBackUntilPlayResumes) {
  LevelWorld level;
  level.AddGameManager();
  level.RunFrame();
  level.gameManager->SetLoseData();
  level.RunGameSeconds(GameManager::kGameOverMenuDelay / 2);
  level.gameManager->PauseGamePlay();
  // At full speed this would be far longer than the delay: 120 frames of 1/60 s are 2 s against
  // 0.6 s. The menu stays away only because the frames add no game time.
  level.RunFrames(120);
  EXPECT_EQ(level.ShownGameOverMenu(), nullptr) << "the delay stands still at time scale 0";

  level.gameManager->PauseGamePlay();
  // The two halves of play add up to one delay, which shows that the time before the pause still
  // counts. The two extra frames make up for each half being rounded to whole frames.
  level.RunGameSeconds(GameManager::kGameOverMenuDelay / 2 + 2 * kOneFrame);

  EXPECT_NE(level.ShownGameOverMenu(), nullptr);
  EXPECT_EQ(level.TimeScale(), 0);
}

struct LanguageCase {
  std::string name;
  std::string storedLanguage;
  bool english;
};

class GameManagerLanguageTest : public ::testing::TestWithParam<LanguageCase> {};

// The choice has two outcomes: the exact stored text English gives the English menu, and the other
// rows, the lower-case spelling among them, give the Arabic one.
TEST_P(GameManagerLanguageTest, OnlyExactlyEnglishShowsTheEnglishMenu) {
  LevelWorld level;
  level.StoreLanguage(GetParam().storedLanguage);
  level.AddGameManager();
  level.StoreLanguage("English");  // read once, when the manager is created
  level.gameManager->SetLoseData();
  level.RunGameSeconds(GameManager::kGameOverMenuDelay + kOneFrame);

  ASSERT_NE(level.ShownGameOverMenu(), nullptr);
  // The menus are told apart by the names of the two templates, so these names have to differ for
  // the check to mean anything.
  EXPECT_EQ(level.ShownGameOverMenu()->Name(),
            GetParam().english ? level.englishMenu.Name() : level.arabicMenu.Name());
}

INSTANTIATE_TEST_SUITE_P(Languages, GameManagerLanguageTest,
                         ::testing::Values(LanguageCase{"English", "English", true},
                                           LanguageCase{"Arabic", "Arabic", false},
                                           LanguageCase{"NoneStored", "", false},
                                           LanguageCase{"LowerCaseEnglish", "english", false}),
                         CaseName());

// A meteor template of one kind: pooled, with a probe that logs its shutdowns.
std::unique_ptr<Template> MeteorOfKind(const std::string& tag, bool pooled) {
  auto root = std::make_unique<GameObject>(tag);
  // One string serves as object name, tag and probe label, so an entry in the log shows directly
  // which kind it came from.
  root->SetTag(tag);
  // This component is what makes the spawned object return to a pool. Without it, clearing the
  // level destroys the object.
  if (pooled) root->AddComponent<RecycleGameObject>();
  root->AddComponent<RecycleProbe>()->label = tag;
  return std::make_unique<Template>(std::move(root));
}

// Collects what the probes on the meteors report. RecycleProbe::log is a static pointer, so it is
// shared by all probes and has to point at the vector of the test that is running.
class GameManagerExtraLifeTest : public ::testing::Test {
 protected:
  GameManagerExtraLifeTest() { RecycleProbe::log = &shutdowns; }
  // The log is detached before the members go. Members are destroyed in reverse order, shutdowns
  // before level, so probes shut down along with the level would otherwise still be pointed at a
  // vector that no longer exists.
  ~GameManagerExtraLifeTest() override { RecycleProbe::log = nullptr; }

  // The x position doubles as a mark in the log: a normal meteor spawned at 3 reports as
  // NormalMeteor:Disable@3. Giving each spawn its own x keeps the entries apart.
  GameObject& Spawn(const Template& kind, float x) {
    return GamePoolObjectUtility::Instantiate(level.engine.GetWorld(), &kind, {x, 0, 0}, 0);
  }

  LevelWorld level;
  std::vector<std::string> shutdowns;
};

TEST_F(GameManagerExtraLifeTest, EveryMeteorGoesBackToItsPoolKindByKind) {
  level.AddGameManager();
  const auto normal = MeteorOfKind("NormalMeteor", true);
  const auto ricochet = MeteorOfKind("RicochetMeteor", true);
  const auto explosion = MeteorOfKind("ExplosionMeteor", true);
  const auto teleportation = MeteorOfKind("TeleportationMeteor", true);
  const auto unpooled = MeteorOfKind("NormalMeteor", false);
  // Spawned out of the clearing order, so that the order shows.
  Spawn(*explosion, 1);
  Spawn(*ricochet, 2);
  Spawn(*normal, 3);
  Spawn(*teleportation, 4);
  Spawn(*normal, 5);
  // A Ref can still be asked about its object after that object is destroyed, which a plain
  // pointer could not.
  const Ref<GameObject> plain(&Spawn(*unpooled, 6));
  GameObject& base = level.world.CreateObject("Ground Base");
  base.SetTag("Ground_Base");
  level.gameManager->SetLoseData();
  level.RunGameSeconds(GameManager::kGameOverMenuDelay + kOneFrame);
  const Ref<GameObject> menu(level.ShownGameOverMenu());
  ASSERT_TRUE(menu);
  // Drops whatever was reported during spawning and losing, so that the comparison below sees the
  // extra life alone.
  shutdowns.clear();

  // No frame follows this call, so the clearing and the removal of the menu have to be complete
  // when it returns.
  level.gameManager->SetExtraLife();

  // The kinds are cleared in the order normal, teleportation, ricochet, explosion, and within a
  // kind in the order of spawning, hence 3, 5, 6, then 4, 2 and 1. A pooled meteor reports Disable
  // and then Shutdown; the one without a pool, at 6, reports Disable alone because it is destroyed
  // instead of recycled.
  EXPECT_EQ(
      shutdowns,
      (std::vector<std::string>{
          "NormalMeteor:Disable@3", "NormalMeteor:Shutdown@3", "NormalMeteor:Disable@5",
          "NormalMeteor:Shutdown@5", "NormalMeteor:Disable@6", "TeleportationMeteor:Disable@4",
          "TeleportationMeteor:Shutdown@4", "RicochetMeteor:Disable@2", "RicochetMeteor:Shutdown@2",
          "ExplosionMeteor:Disable@1", "ExplosionMeteor:Shutdown@1"}));
  EXPECT_FALSE(menu) << "the game-over menu is destroyed";
  EXPECT_EQ(level.gameManager->GameOverMenuObject(), nullptr);
  EXPECT_FALSE(plain) << "a meteor of no pool is destroyed";
  for (const char* name :
       {"NormalMeteor", "RicochetMeteor", "ExplosionMeteor", "TeleportationMeteor"}) {
    const ProjectTag tag(name);
    // Checked first, because a tag that does not resolve could let the look-up below find nothing
    // for the wrong reason.
    ASSERT_TRUE(tag.IsResolved()) << name;
    EXPECT_EQ(level.world.FindWithTag(tag), nullptr) << name;
  }
  EXPECT_TRUE(base.ActiveInHierarchy()) << "only meteors are cleared";
  EXPECT_TRUE(level.pauseButton->interactable);
}

TEST_F(GameManagerExtraLifeTest, NothingMovesUntilThePlayerResumes) {
  level.AddGameManager();
  level.gameManager->SetLoseData();
  level.RunGameSeconds(GameManager::kGameOverMenuDelay + kOneFrame);
  level.gameManager->SetExtraLife();
  const double frozenAt = level.GameTime();

  level.RunFrames(60);
  // Exact equality is right here, since a frame at time scale 0 adds nothing to the game time.
  EXPECT_EQ(level.GameTime(), frozenAt);

  // The same call that pauses a running level resumes this one, as the extra life left it paused.
  level.gameManager->PauseGamePlay();
  level.RunFrames(60);
  EXPECT_GT(level.GameTime(), frozenAt);
}

TEST(GameManagerTest, TheSoundButtonShowsTheStateEachPressLeavesItIn) {
  LevelWorld level;
  level.AddGameManager();
  AudioManager& audio = AudioManager::Instance(level.engine.GetWorld());
  // MuteButton flips the state, so the expected results below hold only if the sound starts
  // switched on.
  ASSERT_FALSE(audio.IsAudioOff());
  const Image& image = *level.soundButton->GetComponent<Image>();

  level.gameManager->MuteButton(level.soundButton);
  EXPECT_TRUE(audio.IsAudioOff());
  EXPECT_EQ(image.sprite, LevelWorld::kSoundOff);

  level.gameManager->MuteButton(level.soundButton);
  EXPECT_FALSE(audio.IsAudioOff());
  EXPECT_EQ(image.sprite, LevelWorld::kSoundOn);
}

}  // namespace
}  // namespace meteors
