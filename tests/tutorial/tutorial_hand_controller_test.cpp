/*
 * Runs the tutorial scene frame by frame and checks the hand's gesture by what shows: the
 * picture's alpha and its fingertip in screen pixels. Meteor positions come through the main
 * camera and the fingertip through the UI layout, which puts both in the same pixels. The
 * gesture's own round clock tells the tests when to look, since game time stands still behind the
 * open panel.
 */
#include "tutorial/tutorial_hand_controller.h"

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layout.h"
#include "screens/screens_world.h"
#include "tutorial/tutorial_trigger.h"

namespace meteors {
namespace {

using testing::ScreensWorld;

constexpr const char* kHand = "Tutorial Manager/Canvas/Tutorial Panel/Tutorial Hand";
constexpr const char* kHandPicture = "Tutorial Manager/Canvas/Tutorial Panel/Tutorial Hand/Hand";
constexpr const char* kGrabbed = "Scenarios/TutorialBasicControls/Lower Meteor";
constexpr const char* kTarget = "Scenarios/TutorialBasicControls/Upper Meteor";
// The frames of one round of the gesture and a little more, at 0.02 s.
constexpr int kRoundFrames = 120;
constexpr float kPixel = 1;

class TutorialHandTest : public ::testing::Test {
 protected:
  void SetUp() override { world.Open("Tutorial"); }

  TutorialHandController& Hand() {
    return *world.Find(kHand).GetComponent<TutorialHandController>();
  }
  float Alpha() { return world.Find(kHandPicture).GetComponent<Image>()->color.a; }
  Vec2 ScreenOf(const char* path) {
    return Camera::Main(world.engine.GetWorld())
        ->WorldToScreenPoint(world.Find(path).GetTransform().Position())
        .XY();
  }
  // The picture's pivot, the fingertip, on screen.
  Vec2 Fingertip() {
    const GameObject& picture = world.Find(kHandPicture);
    // This size has to agree with the screen the camera projects to, or the fingertip and the
    // meteors could not be compared.
    const UiRect rect = UiLayout::ScreenRect(picture, {540, 960}).value();
    const Vec2 pivot = picture.GetComponent<RectTransform>()->pivot;
    return {rect.x + pivot.x * rect.width, rect.y + pivot.y * rect.height};
  }
  // Frames until the gesture is that many seconds into its round.
  void RunToRoundSeconds(float seconds) {
    // Runs no frame if the round is already that far, so ask for later and later times within a
    // round. The cap, 120 frames or 2.4 s, ends the loop if the time never comes.
    for (int i = 0; i < kRoundFrames && Hand().RoundSeconds() < seconds; ++i) world.RunFrame();
  }

  ScreensWorld world;
};

TEST_F(TutorialHandTest, MovesOnUnscaledTimeWhileGameTimeStandsStill) {
  ASSERT_EQ(world.engine.GetClock().TimeScale(), 0);
  const double gameTime = world.engine.GetClock().GameTime();
  const TutorialHandController& hand = Hand();
  const Vec2 first = Fingertip();
  float lowest = Alpha();
  float highest = Alpha();
  float farthest = 0;
  for (int i = 0; i < kRoundFrames; ++i) {
    world.RunFrame();
    lowest = std::min(lowest, Alpha());
    highest = std::max(highest, Alpha());
    farthest = std::max(farthest, (Fingertip() - first).Length());
  }
  EXPECT_EQ(world.engine.GetClock().GameTime(), gameTime);
  // Nine tenths of the swipe is enough here; the next test measures its length to a pixel.
  EXPECT_GT(farthest, 60 * hand.swipeDistance * 0.9f) << "it swiped";
  EXPECT_EQ(highest, 1);
  EXPECT_EQ(lowest, 0) << "it lifted off and came again";
}

TEST_F(TutorialHandTest, GrabsTheLowerMeteorAndSwipesTowardsTheUpperOne) {
  const TutorialHandController& hand = Hand();
  // Half way through the hold the finger is down and not yet swiping, so it should rest on the
  // meteor.
  RunToRoundSeconds(hand.pressSeconds + hand.holdSeconds / 2);
  const Vec2 grabbed = ScreenOf(kGrabbed);
  EXPECT_NEAR(Fingertip().x, grabbed.x, kPixel);
  EXPECT_NEAR(Fingertip().y, grabbed.y, kPixel);

  // The extra 0.05 s is more than two frames, so the swipe is over and its full length can be
  // measured.
  RunToRoundSeconds(hand.pressSeconds + hand.holdSeconds + hand.swipeSeconds + 0.05f);
  const Vec2 swipe = Fingertip() - grabbed;
  const Vec2 towards = (ScreenOf(kTarget) - grabbed).Normalized();
  EXPECT_NEAR(swipe.Length(), 60 * hand.swipeDistance, kPixel) << "60 pixels a unit";
  EXPECT_NEAR(swipe.Normalized().x, towards.x, 0.01f);
  EXPECT_NEAR(swipe.Normalized().y, towards.y, 0.01f);
}

TEST_F(TutorialHandTest, StartsItsRoundAgainEachTimeThePanelShows) {
  // Well into the round first, so that a reading under 0.1 s afterwards shows a fresh start and
  // not the old round going on.
  RunToRoundSeconds(1);
  world.Tap("Tutorial Manager/Canvas/Tutorial Panel/Panel/Action Button");
  TutorialTrigger::RestartScenario.Invoke();
  world.RunFrame();
  EXPECT_LT(Hand().RoundSeconds(), 0.1f);
}

TEST_F(TutorialHandTest, ShowsOnTheFirstScenariosPanelOnly) {
  TutorialTrigger::NextScenario.Invoke();
  float highest = 0;
  for (int i = 0; i < kRoundFrames; ++i) {
    world.RunFrame();
    // The alpha touches 0 in a normal round too, so it takes the peak over a whole round to show
    // that the hand stayed hidden.
    highest = std::max(highest, Alpha());
  }
  EXPECT_EQ(highest, 0);
}

}  // namespace
}  // namespace meteors
