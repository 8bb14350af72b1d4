/*
 * Plays touches on the level's canvas laid over meteors and checks which of the two takes each
 * touch. The fixture builds the canvas in a meteor world and runs one frame; a test then sends a
 * press, move or release and runs a frame so that it is handled before the next one. The HUD tests
 * run once for each entry in the button table, and two more tests cover frames shorter than a
 * physics step and the pause menu at time scale zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "level/game_manager.h"
#include "meteors/meteor_movement_controller.h"
#include "meteors/meteor_play_world.h"
#include "meteors/meteor_touch_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_layout.h"
#include "progress/audio_manager.h"
#include "support/case_name.h"
#include "support/object_at_path.h"

namespace meteors {
namespace {

using Level = MeteorData::MeteorLevel;

// The level's canvas as the game reads it, over meteors of the game's own template, one
// physics step a frame.
class LevelCanvasTouchTest : public ::testing::Test {
 protected:
  // The canvas has to exist before its manager can be looked up, so the initialisers follow the
  // order of the fields. The frame run here lets the canvas start and settle before a test asks
  // for a control's place.
  LevelCanvasTouchTest()
      : canvas(world.engine.GetWorld().Instantiate(world.library.GetTemplate("LevelCanvas"))),
        manager(*canvas.GetComponent<GameManager>()) {
    world.RunFrame();
  }

  GameObject& Find(std::string_view path) const { return testing::ObjectAtPath(canvas, path); }
  Button& ButtonAt(std::string_view path) const { return *Find(path).GetComponent<Button>(); }
  // Gives the centre in screen pixels, the same space the touches use. A control without a screen
  // rectangle makes value() throw, which fails the test instead of touching a wrong spot.
  Vec2 CenterOf(std::string_view path) {
    const Screen& screen = world.engine.GetScreen();
    const Vec2 size{static_cast<float>(screen.PixelWidth()),
                    static_cast<float>(screen.PixelHeight())};
    return UiLayout::ScreenRect(Find(path), size).value().Center();
  }
  // A large meteor right behind the centre of the control at `path`.
  MeteorData& MeteorBehind(std::string_view path, bool isSolid = false) {
    const Vec2 at = world.camera->ScreenToWorldPoint({CenterOf(path).x, CenterOf(path).y, 0}).XY();
    return world.Spawn(at, Level::Large, isSolid);
  }

  static bool Held(const MeteorData& meteor) {
    return meteor.GetComponent<MeteorTouchController>()->isHoldMeteor;
  }
  // A held meteor has its movement controller disabled, so an enabled one means that it falls by
  // itself.
  static bool Falls(const MeteorData& meteor) {
    return meteor.GetComponent<MeteorMovementController>()->Enabled();
  }

  // The press and the release each get a frame of their own, so the button sees a touch that
  // begins in one frame and ends in a later one.
  void Tap(int finger, Vec2 at) {
    world.input().Press(finger, at);
    world.RunFrame();
    world.input().Release(finger, at);
    world.RunFrame();
  }

  // Must stay above the two references, which are bound to objects living in this world.
  testing::MeteorPlayWorld world;
  GameObject& canvas;
  GameManager& manager;
};

// A button of the level's HUD, and whether what it does has happened.
struct HudButton {
  const char* name;
  const char* path;
  bool (*done)(const GameManager& manager);
};

// The lambdas capture nothing, which is what lets them convert to the plain function pointer in
// the table. Each reads the state that a click would have changed.
const HudButton kHudButtons[] = {
    {"PauseButton", "Pause Button", [](const GameManager& m) { return m.IsGamePaused(); }},
    {"SoundButton", "Sound Button",
     [](const GameManager& m) {
       return AudioManager::Instance(*m.Object().GetWorld()).IsAudioOff();
     }},
};

class HudButtonTouchTest : public LevelCanvasTouchTest,
                           public ::testing::WithParamInterface<HudButton> {
 protected:
  bool Done() const { return GetParam().done(manager); }
  Button& ButtonOfCase() const { return ButtonAt(GetParam().path); }
  Vec2 OnButton() { return CenterOf(GetParam().path); }
};

// Both the button and a meteor that can be grabbed lie under the finger, and the meteor wins.
// Lifting without a move is no throw, so the meteor is let go and falls again.
TEST_P(HudButtonTouchTest, AMeteorBehindTheButtonIsGrabbedAndTheButtonStaysUnpressed) {
  MeteorData& meteor = MeteorBehind(GetParam().path);
  world.input().Press(0, OnButton());
  world.RunFrame();
  EXPECT_TRUE(Held(meteor));
  EXPECT_FALSE(ButtonOfCase().IsPressed());

  world.input().Release(0, OnButton());
  world.RunFrame();
  EXPECT_FALSE(Done());
  EXPECT_FALSE(Held(meteor));
  EXPECT_TRUE(Falls(meteor)) << "a tap lets it fall on";
}

TEST_P(HudButtonTouchTest, ASwipeFromAMeteorOntoTheButtonThrowsItAndPressesNothing) {
  MeteorData& meteor = world.Spawn({0, 0}, Level::Large);
  world.input().Press(0, world.ScreenOf(meteor));
  world.RunFrame();
  world.input().Move(0, OnButton());
  world.RunFrame();
  EXPECT_FALSE(ButtonOfCase().IsPressed());
  world.input().Release(0, OnButton());
  world.RunFrame();

  EXPECT_FALSE(Done());
  EXPECT_TRUE(world.OnLayer(meteor, "Thrown_Meteor"));
}

TEST_P(HudButtonTouchTest, ASwipeFromAMeteorBehindTheButtonThrowsItAndPressesNothing) {
  MeteorData& meteor = MeteorBehind(GetParam().path);
  // About 32 pixels from the press (20 across, 25 down or up), a short swipe that still has to
  // count as a throw.
  const Vec2 lift = OnButton() + Vec2{20, -25};
  world.input().Press(0, OnButton());
  world.RunFrame();
  world.input().Move(0, lift);
  world.RunFrame();
  world.input().Release(0, lift);
  world.RunFrame();

  EXPECT_FALSE(Done());
  EXPECT_TRUE(world.OnLayer(meteor, "Thrown_Meteor"));
}

TEST_P(HudButtonTouchTest, ATouchThatBeganOnTheEmptySkyAndEndsOnTheButtonClicksNothing) {
  const Vec2 sky = world.ScreenOf(Vec2{0, -2});
  world.input().Press(0, sky);
  world.RunFrame();
  world.input().Move(0, OnButton());
  world.RunFrame();
  world.input().Release(0, OnButton());
  world.RunFrame();
  EXPECT_FALSE(Done());
}

// A solid meteor can't be grabbed, so it leaves the touch to the button above it.
TEST_P(HudButtonTouchTest, TheButtonOverASolidMeteorClicks) {
  MeteorData& solid = MeteorBehind(GetParam().path, true);
  Tap(0, OnButton());
  EXPECT_TRUE(Done());
  EXPECT_FALSE(Held(solid));
}

// Finger 0 keeps holding the meteor while finger 1 taps, so the button is judged by its own touch
// and not by what another finger does.
TEST_P(HudButtonTouchTest, AnotherFingerOnTheButtonClicksAndItsLiftLetsTheHeldMeteorGo) {
  MeteorData& meteor = world.Spawn({0, 0}, Level::Large);
  world.input().Press(0, world.ScreenOf(meteor));
  world.RunFrame();
  Tap(1, OnButton());
  EXPECT_TRUE(Done());
  EXPECT_FALSE(Held(meteor)) << "an Ended phase of any touch ends every hold";
  world.input().Release(0, world.ScreenOf(meteor));
  world.RunFrame();
}

INSTANTIATE_TEST_SUITE_P(Hud, HudButtonTouchTest, ::testing::ValuesIn(kHudButtons), CaseName());

TEST_F(LevelCanvasTouchTest, ATouchBeganBetweenTwoPhysicsStepsGrabsTheMeteorBehindTheButton) {
  MeteorData& meteor = MeteorBehind("Pause Button");
  // Shorter than a physics step, so a frame can pass without one and the press has to wait.
  constexpr double kShortFrame = 1.0 / 60;
  world.input().Press(0, CenterOf("Pause Button"));
  world.engine.RunFrame(kShortFrame);
  // Touches are handed out with a physics step, so an empty list proves that the press is still
  // pending. The button must not take it in the meantime.
  ASSERT_TRUE(world.input().AllTouches().empty()) << "the frame ran a physics step";
  EXPECT_FALSE(ButtonAt("Pause Button").IsPressed());

  world.engine.RunFrame(kShortFrame);
  EXPECT_TRUE(Held(meteor));
  EXPECT_FALSE(ButtonAt("Pause Button").IsPressed());
  world.input().Release(0, CenterOf("Pause Button"));
  // Three frames make 0.05 s, long enough for a physics step to deliver the release.
  for (int i = 0; i < 3; ++i) world.engine.RunFrame(kShortFrame);
  EXPECT_FALSE(manager.IsGamePaused());
  EXPECT_FALSE(Held(meteor));
}

TEST_F(LevelCanvasTouchTest, AtTimeScaleZeroThePauseMenuWorksOverMeteors) {
  MeteorData& meteor = MeteorBehind("Pause Menu/Panel/Resume Button");
  Tap(0, CenterOf("Pause Button"));
  ASSERT_TRUE(manager.IsGamePaused());
  ASSERT_EQ(world.engine.GetClock().TimeScale(), 0);

  // The meteor spawned behind this button would take the touch in a running level; at time scale
  // zero the button gets it.
  Tap(0, CenterOf("Pause Menu/Panel/Resume Button"));
  EXPECT_FALSE(manager.IsGamePaused());
  EXPECT_EQ(world.engine.GetClock().TimeScale(), 1);
  EXPECT_FALSE(Find("Pause Menu").ActiveSelf());
  EXPECT_FALSE(Held(meteor));
}

}  // namespace
}  // namespace meteors
