#include <gtest/gtest.h>

#include <string>

#include "core/game_names.h"
#include "meteors/meteor_movement_controller.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/ref.h"
#include "screens/screens_world.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_trigger.h"

namespace meteors {
namespace {

using testing::ScreensWorld;

constexpr const char* kScenario = "Scenarios/TutorialCollectables/";
constexpr const char* kActionButton = "Tutorial Manager/Canvas/Tutorial Panel/Panel/Action Button";
constexpr int kCollectablesOrder = 5;
constexpr int kReadyOrder = 6;
// A throw's pace, world units a second, straight up the thrower's line.
constexpr float kThrowSpeed = 12;
// The black hole's centre collider and the large meteor's own reach.
constexpr float kSwallowedWithin = 1;
constexpr double kPassDelay = 2;

// The real "Collectables" scenario of the tutorial scene, played by hand: one throw up the
// line of pickups, then the falling meteors do the rest.
class TutorialCollectablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Open("Tutorial");
    while (Manager().RunningScenarioOrder() < kCollectablesOrder) {
      TutorialTrigger::NextScenario.Invoke();
      world.RunFrame();
    }
    world.Tap(kActionButton);
  }

  TutorialManager& Manager() {
    return *world.engine.GetWorld().FindFirstComponent<TutorialManager>();
  }
  GameObject& Part(const char* name) { return world.Find(std::string(kScenario) + name); }

  void ThrowUp(GameObject& meteor) {
    meteor.GetComponent<MeteorMovementController>()->SetEnabled(false);
    meteor.SetLayer(GameLayers::kThrownMeteor);
    meteor.GetComponent<Rigidbody2D>()->SetVelocity({0, kThrowSpeed});
  }

  // Frames until the object is hidden, for at most so many seconds of game time.
  void RunWhileActive(const GameObject& object, double seconds) {
    const double end = world.engine.GetClock().GameTime() + seconds;
    while (object.ActiveInHierarchy() && world.engine.GetClock().GameTime() < end) {
      world.RunFrame();
    }
  }

  ScreensWorld world;
};

TEST_F(TutorialCollectablesTest, OneThrowTakesBothPowerUpsAndTheBlackHoleSwallowsTheLargeMeteor) {
  GameObject& hole = *Part("Black Hole Holder").FindChild("Black Hole");
  ASSERT_FALSE(hole.ActiveSelf());
  const Ref<GameObject> large = &Part("Meteor For The Black Hole");
  GameObject& pickup = Part("Black Hole Pickup");
  GameObject& shieldPickup = Part("Shield Pickup");

  ThrowUp(Part("Meteor To Throw"));
  RunWhileActive(pickup, 1);
  ASSERT_FALSE(pickup.ActiveInHierarchy());
  EXPECT_FALSE(shieldPickup.ActiveInHierarchy());
  EXPECT_TRUE(hole.ActiveInHierarchy());
  EXPECT_TRUE(Part("Shield").ActiveInHierarchy());

  Vec3 last = large->GetTransform().Position();
  while (Manager().RunningScenarioOrder() == kCollectablesOrder && large->ActiveInHierarchy()) {
    last = large->GetTransform().Position();
    world.RunFrame();
  }
  ASSERT_EQ(Manager().RunningScenarioOrder(), kCollectablesOrder) << "passed before the swallow";
  const Vec3 centre = hole.GetTransform().Position();
  EXPECT_LT((last - centre).XY().Length(), kSwallowedWithin) << "broken at the centre";
  EXPECT_TRUE(hole.ActiveInHierarchy()) << "the black hole outlasts the meteor's fall";

  const double end = world.engine.GetClock().GameTime() + kPassDelay + 0.5;
  while (Manager().RunningScenarioOrder() == kCollectablesOrder &&
         world.engine.GetClock().GameTime() < end) {
    world.RunFrame();
  }
  EXPECT_EQ(Manager().RunningScenarioOrder(), kReadyOrder);
}

}  // namespace
}  // namespace meteors
