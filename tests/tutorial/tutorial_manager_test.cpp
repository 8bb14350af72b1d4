/*
 * Drives the tutorial's runner through its scenarios with the next and restart events and the
 * panel's buttons, and checks which scenario runs, whether its panel shows, whether time stands
 * still and which scene is being loaded. Most tests open the real scene; the ordering test builds
 * a runner in code so that it can choose the order numbers. A panel stops time and closing it lets
 * time run again, so tests that need movement tap the action button first. The last scenario is
 * special: its action button leads to the level, and a further pass changes nothing.
 */
#include "tutorial/tutorial_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/template.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "progress/game_information.h"
#include "screens/screens_world.h"
#include "support/case_name.h"
#include "support/written_keys.h"
#include "tutorial/tutorial_trigger.h"

namespace meteors {
namespace {

using testing::ScreensWorld;

constexpr const char* kPanel = "Tutorial Manager/Canvas/Tutorial Panel";
constexpr const char* kActionButton = "Tutorial Manager/Canvas/Tutorial Panel/Panel/Action Button";
constexpr const char* kSkipButton = "Tutorial Manager/Canvas/Tutorial Panel/Panel/Skip Button";
constexpr int kScenarioCount = 6;

// The tutorial opened as the game opens it, with so many of its scenarios passed.
void OpenWithPassed(ScreensWorld& world, int passed) {
  world.Open("Tutorial");
  // Keep the count below kScenarioCount: passes during the last scenario are ignored, so a larger
  // one would still end there.
  for (int i = 0; i < passed; ++i) {
    TutorialTrigger::NextScenario.Invoke();
    world.RunFrame();
  }
}

class TutorialSceneTest : public ::testing::Test {
 protected:
  void SetUp() override { world.Open("Tutorial"); }

  TutorialManager& Manager() {
    return *world.engine.GetWorld().FindFirstComponent<TutorialManager>();
  }
  double TimeScale() { return world.engine.GetClock().TimeScale(); }
  void Pass() {
    TutorialTrigger::NextScenario.Invoke();
    world.RunFrame();
  }

  ScreensWorld world;
};

TEST_F(TutorialSceneTest, OpensOnTheFirstScenariosPanelWithTimeStopped) {
  EXPECT_EQ(Manager().RunningScenarioOrder(), 1);
  EXPECT_TRUE(Manager().IsPanelShown());
  EXPECT_EQ(TimeScale(), 0);
  const Text& text = *world.Find(kPanel).GetComponentInChildren<Text>();
  EXPECT_EQ(text.GetText(),
            world.services.GetLocalization().TranslateIn("English", "TutorialBasicControls"));
  EXPECT_EQ(text.alignment, TextAnchor::MiddleCenter);
}

TEST_F(TutorialSceneTest, RegistersItsCanvasWithTheSceneLoader) {
  // Asserted, not expected, because the next line dereferences it.
  ASSERT_TRUE(world.Loader().currentSceneCanvas);
  // Compares addresses, so it has to be the very canvas object of this scene and not another of
  // the same name.
  EXPECT_EQ(&world.Loader().currentSceneCanvas->Object(), &world.Find("Tutorial Manager/Canvas"));
}

TEST_F(TutorialSceneTest, TheActionButtonOfAnEarlierPanelOnlyClosesIt) {
  world.Tap(kActionButton);
  EXPECT_FALSE(Manager().IsPanelShown());
  EXPECT_EQ(TimeScale(), 1);
  // An empty name means that no scene load was asked for: the tap closed the panel and did not
  // leave the tutorial.
  EXPECT_EQ(world.Loading(), "");
}

TEST_F(TutorialSceneTest, ARestartShowsThePanelAgainWithTheMeteorsBackWhereTheyStarted) {
  // Kept as a value, because the restart replaces the scenario's copy and the meteor with it.
  const Vec3 start =
      world.Find("Scenarios/TutorialBasicControls/Lower Meteor").GetTransform().Position();
  world.Tap(kActionButton);
  for (int i = 0; i < 60; ++i) world.RunFrame();
  // Makes sure the meteor has really fallen; otherwise the position check after the restart would
  // pass even if nothing had been put back.
  ASSERT_LT(world.Find("Scenarios/TutorialBasicControls/Lower Meteor").GetTransform().Position().y,
            start.y);

  TutorialTrigger::RestartScenario.Invoke();
  world.RunFrame();
  EXPECT_EQ(Manager().RunningScenarioOrder(), 1);
  EXPECT_TRUE(Manager().IsPanelShown());
  EXPECT_EQ(TimeScale(), 0);
  // Found by its path again, since this is a new meteor in a new copy of the scenario.
  const Vec3 again =
      world.Find("Scenarios/TutorialBasicControls/Lower Meteor").GetTransform().Position();
  EXPECT_FLOAT_EQ(again.x, start.x);
  EXPECT_FLOAT_EQ(again.y, start.y);
  EXPECT_EQ(world.Find("Scenarios").ChildCount(), 1u) << "the old copy is gone";
}

TEST_F(TutorialSceneTest, TheLastPanelHidesTheSecondButtonAndLeadsToTheLevel) {
  // Starting from 1 gives five passes, which take the index from 0 to 5, the last of six. The
  // index counts from 0, while the running order in the data starts at 1.
  for (int i = 1; i < kScenarioCount; ++i) Pass();
  ASSERT_EQ(Manager().currentScenarioIndex, kScenarioCount - 1);
  EXPECT_FALSE(world.Find(kPanel).FindChild("Panel")->FindChild("Skip Button")->ActiveSelf());
  world.Tap(kActionButton);
  EXPECT_EQ(world.Loading(), "Level");
  // The panel had stopped time, so leaving through it has to set time going again for the level.
  EXPECT_EQ(TimeScale(), 1);
}

// The skip button is hidden by then: the action button is still found, and still leads on.
TEST_F(TutorialSceneTest, TheLastScenarioRestartedShowsItsPanelAgainWithTheSameButtons) {
  for (int i = 1; i < kScenarioCount; ++i) Pass();

  TutorialTrigger::RestartScenario.Invoke();
  world.RunFrame();
  EXPECT_EQ(Manager().currentScenarioIndex, kScenarioCount - 1);
  EXPECT_TRUE(Manager().IsPanelShown());
  EXPECT_FALSE(world.Find(kPanel).FindChild("Panel")->FindChild("Skip Button")->ActiveSelf());
  world.Tap(kActionButton);
  EXPECT_EQ(world.Loading(), "Level");
}

TEST_F(TutorialSceneTest, APassDuringTheLastScenarioIsIgnored) {
  for (int i = 1; i < kScenarioCount; ++i) Pass();
  // The address is kept as well as the index: if the last scenario were built anew, the index
  // would stay the same but the object would differ.
  const GameObject* last = Manager().currentScenario.Get();
  Pass();
  EXPECT_EQ(Manager().currentScenarioIndex, kScenarioCount - 1);
  EXPECT_EQ(Manager().currentScenario.Get(), last);
}

// Where the tutorial stands when the back key goes down: the scenarios passed and whether
// the player has closed that scenario's panel.
struct BackKeyCase {
  const char* name;
  int passed;
  bool playing;
};

class TutorialBackKeyTest : public ::testing::TestWithParam<BackKeyCase> {};

TEST_P(TutorialBackKeyTest, ChangesNothing) {
  const BackKeyCase& c = GetParam();
  ScreensWorld world;
  OpenWithPassed(world, c.passed);
  auto& manager = *world.engine.GetWorld().FindFirstComponent<TutorialManager>();
  // Closing the panel sets time going, so the playing case starts from a time scale of 1 and the
  // panel cases from 0.
  if (c.playing) world.Tap(kActionButton);
  // The state is noted just before the key press, so the checks below compare against the moment
  // itself and not against fixed values.
  const GameObject* scenario = manager.currentScenario.Get();
  const double timeScale = world.engine.GetClock().TimeScale();

  world.PressBack();
  world.RunFrame();

  EXPECT_EQ(world.Loading(), "");
  EXPECT_FALSE(world.services.GetApplication().QuitRequested());
  EXPECT_EQ(manager.currentScenario.Get(), scenario);
  // The panel must be as the case left it: still open, or still closed if the player was already
  // playing.
  EXPECT_EQ(manager.IsPanelShown(), !c.playing);
  EXPECT_EQ(world.engine.GetClock().TimeScale(), timeScale);
}

INSTANTIATE_TEST_SUITE_P(Moments, TutorialBackKeyTest,
                         ::testing::Values(BackKeyCase{"OnTheFirstPanel", 0, false},
                                           BackKeyCase{"PlayingTheFirstScenario", 0, true},
                                           BackKeyCase{"OnTheLastPanel", kScenarioCount - 1,
                                                       false}),
                         CaseName());

// A way out of the tutorial: the scenarios passed first and the button tapped.
struct WayOutCase {
  const char* name;
  int passed;
  const char* button;
};

class TutorialWayOutTest : public ::testing::TestWithParam<WayOutCase> {};

TEST_P(TutorialWayOutTest, LeadsToTheLevelAndStoresNothing) {
  const WayOutCase& c = GetParam();
  ScreensWorld world;
  OpenWithPassed(world, c.passed);
  // Made after the opening and the passes, so that the check is about what the tap on the button
  // writes.
  const WrittenKeys written(world.store);

  world.Tap(c.button);

  EXPECT_EQ(world.Loading(), "Level");
  EXPECT_EQ(written.Keys(), std::vector<std::string>{});
  EXPECT_FALSE(GameInformation::Instance(world.engine.GetWorld()).GetTutorialCheckStatus())
      << "the offer is the title screen's to remember";
}

// The last panel hides its skip button, so the way out from there is tested with the action
// button.
INSTANTIATE_TEST_SUITE_P(Buttons, TutorialWayOutTest,
                         ::testing::Values(WayOutCase{"SkipOnTheFirstPanel", 0, kSkipButton},
                                           WayOutCase{"SkipOnALaterPanel", 2, kSkipButton},
                                           WayOutCase{"ActionOnTheLastPanel", kScenarioCount - 1,
                                                      kActionButton}),
                         CaseName());

// `stored` is the language setting put in the store before the scene opens, and `shown` is the
// language whose text the panel is expected to use.
struct LanguageCase {
  const char* name;
  const char* stored;
  const char* shown;
};

class TutorialLanguageTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(TutorialLanguageTest, OnlyExactlyEnglishShowsTheEnglishInstructions) {
  ScreensWorld world;
  // Has to come before the scene opens, because the panel's text is already set by the time it is
  // read below.
  world.store.SetString(Localization::kLanguageKey, GetParam().stored);
  world.Open("Tutorial");
  const Text& text = *world.Find(kPanel).GetComponentInChildren<Text>();
  // The expected text comes from the localization service too, so rewording an instruction doesn't
  // break the test.
  EXPECT_EQ(text.GetText(), world.services.GetLocalization().TranslateIn(GetParam().shown,
                                                                         "TutorialBasicControls"));
}

// The match is exact and minds the case: "english" is not "English", so it gets the Arabic text.
INSTANTIATE_TEST_SUITE_P(StoredLanguages, TutorialLanguageTest,
                         ::testing::Values(LanguageCase{"English", "English", "English"},
                                           LanguageCase{"Arabic", "Arabic", "Arabic"},
                                           LanguageCase{"LowerCaseEnglish", "english", "Arabic"},
                                           LanguageCase{"Empty", "", "Arabic"}),
                         CaseName());

// A runner built in code over scenarios whose templates are empty objects named after
// their place in the data.
class TutorialOrderTest : public ::testing::Test {
 protected:
  TutorialManager& Build(const std::vector<int>& orders) {
    World& scene = world.engine.GetWorld();
    GameObject& object = scene.CreateObject("Tutorial Manager");
    // Inactive while it is put together, so that the runner doesn't come to life before its panel,
    // container and scenarios are set.
    object.SetActive(false);
    GameObject& panel = scene.CreateObject("Panel");
    panel.SetParent(&object, false);
    panel.AddComponent<Text>();
    for (const char* name : {"Action", "Second"}) {
      GameObject& button = scene.CreateObject(name);
      button.SetParent(&panel, false);
      button.AddComponent<Button>();
    }
    auto* manager = object.AddComponent<TutorialManager>();
    manager->tutorialPanel = &panel;
    manager->scenariosContainer = &scene.CreateObject("Scenarios");
    for (std::size_t i = 0; i < orders.size(); ++i) {
      // The runner gets plain pointers, and this vector owns the templates. Growing it moves the
      // owning pointers but not the templates, so addresses handed out earlier stay good.
      templates.push_back(
          std::make_unique<Template>(std::make_unique<GameObject>("Entry " + std::to_string(i))));
      // Entry i gets orders[i], so the name of a running scenario tells its place in the data
      // whatever its order number.
      manager->tutorialScenarios.push_back({orders[i],
                                            {},
                                            "TutorialBasicControls",
                                            "TutorialBasicControls",
                                            templates.back().get()});
    }
    // Everything is in place now; activating the object and running one frame brings up the first
    // scenario, which RunOrder relies on.
    object.SetActive(true);
    world.RunFrame();
    return *manager;
  }

  // Reads each name straight after the event with no frame between, so it relies on the runner
  // switching scenarios within the call. The count must not exceed the number of scenarios, or the
  // last name would be repeated.
  std::vector<std::string> RunOrder(TutorialManager& manager, std::size_t count) {
    std::vector<std::string> names{manager.currentScenario->Name()};
    while (names.size() < count) {
      TutorialTrigger::NextScenario.Invoke();
      names.push_back(manager.currentScenario->Name());
    }
    return names;
  }

  // Declared before the world so that it is destroyed after it: members go in reverse order, and
  // the runner in the world points at these templates.
  std::vector<std::unique_ptr<Template>> templates;
  ScreensWorld world;
};

TEST_F(TutorialOrderTest, ScenariosRunByOrderAndEqualOrdersKeepTheirDataOrder) {
  // Order 1 belongs to entries 1 and 3, which must stay in that sequence; then come entry 2 with
  // order 2 and entry 0 with order 3. A sort that isn't stable could swap the first two.
  TutorialManager& manager = Build({3, 1, 2, 1});
  EXPECT_EQ(RunOrder(manager, 4),
            (std::vector<std::string>{"Entry 1", "Entry 3", "Entry 2", "Entry 0"}));
}

}  // namespace
}  // namespace meteors
