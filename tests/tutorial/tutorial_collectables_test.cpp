#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_names.h"
#include "core/integer_variable.h"
#include "meteors/meteor_movement_controller.h"
#include "pickups/star_data.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/ref.h"
#include "screens/screens_world.h"
#include "support/written_keys.h"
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
// Twenty seconds of frames: the scenario plays out in well under ten.
constexpr int kFramesToPass = static_cast<int>(20 / ScreensWorld::kFrame);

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

TEST_F(TutorialCollectablesTest, TheStarCaughtOnTheWayUpCountsInTheTutorialAndStoresNothing) {
  auto& balance = static_cast<IntegerVariable&>(world.library.GetAsset("TotalStars"));
  auto& tutorialTill = static_cast<IntegerVariable&>(world.library.GetAsset("TutorialStars"));
  const int balanceBefore = balance.IntegerValue();
  const int tillBefore = tutorialTill.IntegerValue();
  const WrittenKeys written(world.store);
  GameObject& star = Part("Star");
  const int reward = star.GetComponent<StarData>()->rewardValue;

  ThrowUp(Part("Meteor To Throw"));
  RunWhileActive(star, 1);
  ASSERT_FALSE(star.ActiveInHierarchy()) << "the throw collects the star";
  // A frame cap: a restart would stop time with its panel.
  for (int frame = 0;
       frame < kFramesToPass && Manager().RunningScenarioOrder() == kCollectablesOrder; ++frame) {
    world.RunFrame();
  }

  EXPECT_EQ(Manager().RunningScenarioOrder(), kReadyOrder);
  EXPECT_EQ(tutorialTill.IntegerValue(), tillBefore + reward);
  EXPECT_EQ(balance.IntegerValue(), balanceBefore);
  EXPECT_EQ(written.Keys(), std::vector<std::string>{});
}

}  // namespace
}  // namespace meteors
