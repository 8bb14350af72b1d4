/*
 * Checks the order of work inside one engine frame and what the engine passes on to its world.
 * Most tests use recorders, components that write each call to a shared log, then run frames of a
 * chosen length and compare the log. Others attach platform services or a host to see where
 * events, ads and drawing fall. The rest cover leaving the game, the clock, touches that fall
 * between physics steps, and two engines living side by side.
 */
#include "platform/runtime/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/runtime/frame_host.h"
#include "platform/services/platform_services.h"
#include "platform/storage/raw_settings_file.h"
#include "platform/storage/settings_store.h"
#include "support/case_name.h"
#include "support/lifecycle_recorder.h"
#include "support/temp_dir.h"

namespace meteors::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

PlatformServices::Setup HeadlessSetup(AdService::Mode ads = AdService::Mode::Timed) {
  PlatformServices::Setup setup;
  setup.textFolder = std::filesystem::path(METEORS_ASSETS_DIR) / "text";
  setup.headless = true;
  setup.ads = ads;
  return setup;
}

// The text is taken by value because the coroutine goes on after the caller's argument is gone.
// The writer is only referred to, so it must live until the routine ends.
Routine WriteAfter(Recorder& writer, float seconds, std::string text) {
  co_await WaitForSeconds(seconds);
  writer.Write(text);
}

// Waits before it writes, so each entry proves a resumption and starting the routine leaves no
// trace.
Routine WriteEachFrame(Recorder& writer) {
  for (;;) {
    co_await WaitForFrame();
    writer.Write("resumed");
  }
}

using EngineTest = LifecycleTest;

// One frame of exactly one physics step makes every phase happen once. The call and the routine
// fall due in that frame, and b, destroyed from its own frame handler, is disabled at once but
// gets its Destroy only at the end.
TEST_F(EngineTest, FrameRunsStartsThenStepsThenFrameHandlersThenDueEntriesThenRemovals) {
  Recorder& a = AddRecorder(Spawn("A"), "a");
  Recorder& b = AddRecorder(Spawn("B"), "b");
  a.Invoke("Ping", 0.02f);
  a.StartRoutine(WriteAfter(a, 0.02f, "routine"));
  b.onFrame = [&](Recorder& self) { world_.Destroy(self.Object()); };
  // Empties the log, so that entries from the set-up don't count in the exact comparison below.
  Take();

  Frames(1, Clock::kPhysicsStep);
  EXPECT_THAT(Take(), ElementsAre("a.Start", "b.Start", "a.Physics", "b.Physics", "a.Frame",
                                  "b.Frame", "b.Disable", "a.Ping", "a.routine", "b.Destroy"));
}

// A window stand-in: its events press a finger, and both its steps write to the log.
class LoggingHost : public FrameHost {
 public:
  // Keeps references only, so the engine and the log must outlive the host.
  LoggingHost(Engine& engine, RecorderLog& log) : engine_(engine), log_(log) {}

  // The finger goes down before the engine goes on with the frame, so the same frame's physics
  // step can see it. The result tells the engine whether to go on at all.
  bool HandleEvents() override {
    log_.Write("host.Events");
    engine_.GetInput().Press(0, {10, 10});
    return open;
  }
  void Present() override { log_.Write("host.Present"); }

  bool open = true;

 private:
  Engine& engine_;
  RecorderLog& log_;
};

TEST_F(EngineTest, TheHostAndTheServicesOpenTheFrameAndTheHostDrawsAfterTheRemovals) {
  SettingsStore store = SettingsStore::InMemory();
  PlatformServices services(store, engine_.GetClock(), HeadlessSetup(AdService::Mode::Complete));
  engine_.SetServices(&services);
  AdService& ads = services.GetAds();
  ads.SubscribeCompleted([&](std::string_view, std::string_view) { log_.Write("ads.Completed"); });
  ads.Initialize();
  ads.ShowRewardedVideo();  // completes at once; the event waits for the next frame
  Recorder& a = AddRecorder(Spawn("A"), "a");
  // Records the count during the step: the press made in HandleEvents must already have arrived.
  a.onPhysicsStep = [](Recorder& self) {
    self.Write("touches " + std::to_string(self.GetInput().TouchCount()));
  };
  a.onFrame = [&](Recorder& self) { world_.Destroy(self.Object()); };
  LoggingHost host(engine_, log_);
  Take();

  EXPECT_TRUE(engine_.RunFrame(Clock::kPhysicsStep, &host));
  EXPECT_THAT(Take(),
              ElementsAre("host.Events", "ads.Completed", "a.Start", "a.Physics", "a.touches 1",
                          "a.Frame", "a.Disable", "a.Destroy", "host.Present"));
  // The services are local to the test while the engine belongs to the fixture, so the engine must
  // let go of them before they are destroyed.
  engine_.SetServices(nullptr);
}

TEST_F(EngineTest, TheBackKeyClosesAShowingVideoAndReachesNothingBeneath) {
  SettingsStore store = SettingsStore::InMemory();
  PlatformServices services(store, engine_.GetClock(), HeadlessSetup(AdService::Mode::Ready));
  engine_.SetServices(&services);
  AdService& ads = services.GetAds();
  ads.SubscribeSkipped([&](std::string_view, std::string_view) { log_.Write("ads.Skipped"); });
  ads.Initialize();
  Recorder& game = AddRecorder(Spawn("Game"), "game");
  game.onFrame = [](Recorder& self) {
    if (self.GetInput().BackKeyDown()) self.Write("back");
  };
  ads.ShowRewardedVideo();
  ASSERT_TRUE(ads.IsShowing());
  Take();

  engine_.GetInput().PressBack();
  engine_.RunFrame(Clock::kPhysicsStep, nullptr);
  EXPECT_FALSE(ads.IsShowing());
  // A second frame shows that the key press isn't merely put off: neither frame may hand it to the
  // game.
  engine_.RunFrame(Clock::kPhysicsStep, nullptr);
  const std::vector<std::string> closing = Take();
  EXPECT_THAT(closing, Contains("ads.Skipped"));
  EXPECT_THAT(closing, Not(Contains("game.back")));

  // With no video the key is the game's again.
  engine_.GetInput().PressBack();
  engine_.RunFrame(Clock::kPhysicsStep, nullptr);
  EXPECT_THAT(Take(), Contains("game.back"));
  engine_.SetServices(nullptr);
}

// Saves a setting as the game pauses or loses focus, as a game's handler may.
class SavesWhenLeft : public Component {
 public:
  void OnFocusChanged(bool hasFocus) override {
    if (!hasFocus) Save("focus lost");
  }
  void OnPauseChanged(bool paused) override {
    if (paused) Save("paused");
  }

 private:
  void Save(const char* why) const { GetServices().GetSettings().SetString("Left", why); }
};

struct LeavingCase {
  std::string name;
  std::function<void(Engine&)> leave;
  std::string saved;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const LeavingCase& leaving, std::ostream* out) { *out << leaving.name; }

class EngineLeavingTest : public ::testing::TestWithParam<LeavingCase> {};

// The handlers store a value of their own while the engine is being left. Finding it in the file
// proves that the settings were written out after the handlers, not before.
TEST_P(EngineLeavingTest, MakesTheStoredSettingsDurableAfterTheHandlersRan) {
  TempDir folder;
  SettingsStore store(folder.Path());
  Engine engine;
  PlatformServices services(store, engine.GetClock(), HeadlessSetup());
  engine.SetServices(&services);
  engine.GetWorld().Adopt(std::make_unique<GameObject>("Game")).AddComponent<SavesWhenLeft>();
  store.SetInt("Highscore", 900);
  const std::string query =
      "SELECT group_concat(value, ', ') FROM settings WHERE key IN "
      "('Highscore', 'Left') ORDER BY key";
  // The new high score isn't in the main file yet, so what the second query finds there was
  // brought by leaving.
  EXPECT_EQ(RawSettingsFile::QueryMainFileAlone(store.FilePath(), query), "");

  GetParam().leave(engine);

  EXPECT_EQ(RawSettingsFile::QueryMainFileAlone(store.FilePath(), query),
            "900, " + GetParam().saved);
  // The services are declared after the engine and go first. Emptying the world here keeps the
  // component from outliving them.
  engine.GetWorld().DestroyAll();
}

INSTANTIATE_TEST_SUITE_P(
    Leaving, EngineLeavingTest,
    ::testing::Values(LeavingCase{"Pausing", [](Engine& engine) { engine.PauseChanged(true); },
                                  "paused"},
                      LeavingCase{"LosingFocus", [](Engine& engine) { engine.FocusChanged(false); },
                                  "focus lost"}),
    CaseName());

// When the host reports that it is closed, the frame ends at once: no Start, no Present, and the
// frame count stays at 0.
TEST_F(EngineTest, AClosedHostStopsTheFrameBeforeTheClockMoves) {
  AddRecorder(Spawn("A"), "a");
  LoggingHost host(engine_, log_);
  host.open = false;
  Take();

  EXPECT_FALSE(engine_.RunFrame(Clock::kPhysicsStep, &host));
  EXPECT_THAT(Take(), ElementsAre("host.Events"));
  EXPECT_EQ(engine_.GetClock().FrameCount(), 0);
}

TEST_F(EngineTest, FramesGoOnAtTimeScaleZeroWithNoFrameTimeAndNoPhysicsSteps) {
  Recorder& a = AddRecorder(Spawn("A"), "a");
  std::vector<double> frameTimes;
  // Notes the frame time on every call, so the list shows both that the handler ran three times
  // and that each frame lasted 0.
  a.onFrame = [&](Recorder&) { frameTimes.push_back(engine_.GetClock().DeltaTime()); };
  engine_.GetClock().SetTimeScale(0);
  Take();
  Frames(3, Clock::kPhysicsStep);
  EXPECT_THAT(Only({"Frame", "Physics"}), ElementsAre("a.Frame", "a.Frame", "a.Frame"));
  EXPECT_THAT(frameTimes, ElementsAre(0.0, 0.0, 0.0));
}

// Within a step the clock shows that step's time, 0.02 and then on to 0.06, and not the 0.0625 the
// frame has reached.
TEST_F(EngineTest, PhysicsStepHandlersSeeTheStepsOwnTime) {
  Recorder& a = AddRecorder(Spawn("A"), "a");
  std::vector<double> stepTimes;
  a.onPhysicsStep = [&](Recorder&) { stepTimes.push_back(engine_.GetClock().GameTime()); };
  Frames(1, 0.0625);  // three steps, 0.0025 s left over
  ASSERT_EQ(stepTimes.size(), 3u);
  EXPECT_NEAR(stepTimes[0], 0.02, 1e-12);
  EXPECT_NEAR(stepTimes[2], 0.06, 1e-12);
}

TEST_F(EngineTest, FrameWaitBegunBeforeTheFirstFrameResumesInTheNextFrame) {
  Recorder& a = AddRecorder(Spawn("A"), "a");
  // The wait begins inside the first frame, in the Start handler. It must not end in that same
  // frame, so the log stays empty until the second.
  a.onStart = [](Recorder& self) { self.StartRoutine(WriteEachFrame(self)); };
  Frames(1);
  EXPECT_THAT(Only({"resumed"}), ::testing::IsEmpty());
  Frames(1);
  EXPECT_THAT(Only({"resumed"}), ElementsAre("a.resumed"));
}

TEST_F(EngineTest, BeforeTheFirstFrameSeesTheGameTimeOfItsFrame) {
  Recorder& a = AddRecorder(Spawn("A"), "a");
  // No game time is negative, so -1 would show that the handler never ran.
  double seen = -1;
  a.onStart = [&](Recorder&) { seen = engine_.GetClock().GameTime(); };
  Frames(1, 0.0625);
  EXPECT_DOUBLE_EQ(seen, 0.0625);
}

TEST_F(EngineTest, SceneActivationRestartsLevelTimeAndTellsTheListener) {
  std::vector<std::string> scenes;
  engine_.SetSceneListener([&](const std::string& name) { scenes.push_back(name); });
  // A frame of 0.0625 s is 1/16 and adds up exactly in binary. Six frames before the scene and two
  // after give 0.125 s of level time and 0.5 s of game time.
  Frames(6, 0.0625);
  engine_.SceneActivated("Level");
  EXPECT_DOUBLE_EQ(engine_.GetClock().LevelTime(), 0);
  Frames(2, 0.0625);
  EXPECT_DOUBLE_EQ(engine_.GetClock().LevelTime(), 0.125);
  EXPECT_DOUBLE_EQ(engine_.GetClock().GameTime(), 0.5);
  EXPECT_THAT(scenes, ElementsAre("Level"));
}

// Writes the phases of the game's touches that each physics step sees.
class StepTouchLog : public Component {
 public:
  void OnPhysicsStep() override {
    for (const Touch& touch : GetInput().Touches()) phases.push_back(touch.phase);
  }
  std::vector<TouchPhase> phases;
};

TEST_F(EngineTest, ALiftedFingerInAFrameWithoutAPhysicsStepReachesTheNextStep) {
  auto& log = *Spawn("Log").AddComponent<StepTouchLog>();
  Input& input = engine_.GetInput();
  constexpr double kFrame = 1.0 / 60;
  // At 1/60 s a frame the first and the seventh frame run no physics step.
  Frames(1, kFrame);
  input.Press(0, {10, 10});
  Frames(5, kFrame);
  // Six frames have passed 0.1 s and used five steps of 0.02 s. The seventh ends at 0.1167 s,
  // short of the sixth step at 0.12 s, so the lift has to wait for the eighth at 0.1333 s.
  input.Release(0, {10, 10});
  Frames(1, kFrame);
  EXPECT_EQ(engine_.GetClock().FrameCount(), 7);
  EXPECT_TRUE(input.Touches().empty()) << "a frame without a step shows nothing";
  Frames(1, kFrame);

  ASSERT_FALSE(log.phases.empty());
  EXPECT_EQ(log.phases.front(), TouchPhase::Began);
  EXPECT_EQ(log.phases.back(), TouchPhase::Ended);
}

// At time scale 0 no physics step runs that could take the touch, so AllTouches() has to show it
// without one.
TEST_F(EngineTest, PausedFramesShowTouchesToTheUi) {
  engine_.GetClock().SetTimeScale(0);
  engine_.GetInput().Press(0, {10, 10});
  Frames(1, 1.0 / 60);
  ASSERT_EQ(engine_.GetInput().AllTouches().size(), 1u);
  EXPECT_EQ(engine_.GetInput().AllTouches()[0].phase, TouchPhase::Began);
}

// The later engine runs 0.125 s, twice the delay of both entries, and must not set them off.
TEST_F(EngineTest, AComponentReachesTheEngineOfItsOwnWorldWhicheverEngineCameLast) {
  Recorder& a = AddRecorder(Spawn("A"), "a");
  Engine later;
  a.StartRoutine(WriteAfter(a, 0.0625f, "routine"));
  a.Invoke("Ping", 0.0625f);
  EXPECT_EQ(&a.GetClock(), &engine_.GetClock());
  EXPECT_EQ(&a.GetInput(), &engine_.GetInput());

  later.RunFrame(0.125);
  EXPECT_THAT(Only({"Ping", "routine"}), ::testing::IsEmpty()) << "the later engine's time";
  Frames(2, 0.0625);
  // The routine was started before the call here, and it comes first; in the frame-order test both
  // are the other way round. Entries due together run in the order they were made.
  EXPECT_THAT(Only({"Ping", "routine"}), ElementsAre("a.routine", "a.Ping"));
}

}  // namespace
}  // namespace meteors::testing
