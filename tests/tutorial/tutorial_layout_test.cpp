#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "meteors/meteor_data.h"
#include "pickups/power_ups_collider_controller.h"
#include "pickups/star_collider_controller.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_draw_list.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/scene_activation.h"
#include "platform/ui/ui_layout.h"
#include "screens/screens_world.h"
#include "support/case_name.h"
#include "support/descends_from.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_meteor_collider.h"
#include "tutorial/tutorial_trigger.h"

namespace meteors {
namespace {

using testing::ScreensWorld;

constexpr const char* kPanelBox = "Tutorial Manager/Canvas/Tutorial Panel/Panel";
constexpr int kScenarioCount = 6;

struct ScreenCase {
  const char* name;
  int width;
  int height;
};

// What the player acts on: the meteors, the power-up badges and the stars, as circles on
// the screen (their colliders, which their pictures fill).
struct Target {
  std::string name;
  Vec2 center;
  float radius = 0;
};

bool IsTarget(const GameObject& object) {
  return object.GetComponent<TutorialMeteorCollider>() ||
         object.GetComponent<PowerUpsColliderController>() ||
         object.GetComponent<StarColliderController>();
}

void CollectTargets(const World& world, const GameObject& object, std::vector<Target>& out) {
  if (!object.ActiveInHierarchy()) return;
  const auto* collider = object.GetComponent<CircleCollider2D>();
  if (collider && IsTarget(object)) {
    const Camera& camera = *Camera::Main(world);
    const Collider2D::Geometry shape =
        collider->ScaledGeometry(object.GetTransform().LossyScale().XY());
    const Vec2 center = object.GetTransform().Position().XY() + shape.center;
    const Vec2 screen = camera.WorldToScreenPoint({center.x, center.y, 0}).XY();
    const Vec2 edge = camera.WorldToScreenPoint({center.x + shape.radius, center.y, 0}).XY();
    out.push_back({object.Name(), screen, (edge - screen).Length()});
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    CollectTargets(world, *object.Child(i), out);
  }
}

// How far the circle's centre is from the rectangle (0 inside it).
float DistanceTo(const UiRect& rect, Vec2 point) {
  const float dx = std::max({rect.x - point.x, 0.0f, point.x - rect.Right()});
  const float dy = std::max({rect.y - point.y, 0.0f, point.y - rect.Top()});
  return std::hypot(dx, dy);
}

class TutorialLayoutTest : public ::testing::TestWithParam<ScreenCase> {};

// On each scenario's panel, whatever the player will act on is whole on the screen and clear
// of the panel's box, or still wholly above the screen, coming in later.
TEST_P(TutorialLayoutTest, EveryPanelLeavesWhatThePlayerActsOnInSight) {
  const ScreenCase& c = GetParam();
  const Vec2 size{static_cast<float>(c.width), static_cast<float>(c.height)};
  for (int passed = 0; passed < kScenarioCount; ++passed) {
    ScreensWorld world;
    world.engine.GetScreen().Resize(c.width, c.height);
    world.Open("Tutorial");
    for (int i = 0; i < passed; ++i) {
      TutorialTrigger::NextScenario.Invoke();
      world.RunFrame();
    }
    world.RunFrame();  // the copy's meteors take their sizes before their first frame
    const World& scene = world.engine.GetWorld();
    const TutorialManager& runner = *scene.FindFirstComponent<TutorialManager>();
    ASSERT_TRUE(runner.IsPanelShown());
    const UiRect box = UiLayout::ScreenRect(world.Find(kPanelBox), size).value();
    std::vector<Target> targets;
    CollectTargets(scene, *runner.currentScenario, targets);
    for (const Target& target : targets) {
      SCOPED_TRACE("scenario " + std::to_string(runner.RunningScenarioOrder()) + ", " +
                   target.name);
      if (target.center.y - target.radius >= size.y) continue;
      EXPECT_GT(DistanceTo(box, target.center), target.radius) << "under the panel";
      EXPECT_GE(target.center.x - target.radius, 0);
      EXPECT_LE(target.center.x + target.radius, size.x);
      EXPECT_GE(target.center.y - target.radius, 0);
      EXPECT_LE(target.center.y + target.radius, size.y) << "cut by the top edge";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(SupportedScreens, TutorialLayoutTest,
                         ::testing::Values(ScreenCase{"Portrait540x960", 540, 960},
                                           ScreenCase{"Portrait320x480", 320, 480},
                                           ScreenCase{"Portrait1080x1920", 1080, 1920},
                                           ScreenCase{"Landscape1280x720", 1280, 720},
                                           ScreenCase{"Landscape960x540", 960, 540}),
                         CaseName());

// Fires the runner's events from a frame handler, after the frame's starts, as the tutorial
// objects' delayed calls do.
class ScenarioEventFirer : public Component {
 public:
  void OnFrame() override {
    for (; next > 0; --next) TutorialTrigger::NextScenario.Invoke();
    if (restart) TutorialTrigger::RestartScenario.Invoke();
    restart = false;
  }
  int next = 0;
  bool restart = false;
};

// A meteor picture as a frame draws it.
struct DrawnMeteor {
  const GameObject* meteor;
  Vec3 scale;
  Vec3 position;
  bool operator==(const DrawnMeteor&) const = default;
};

std::ostream& operator<<(std::ostream& out, const DrawnMeteor& m) {
  return out << m.meteor->Name() << " scaled " << m.scale.x << " at (" << m.position.x << ", "
             << m.position.y << ")";
}

// The meteors of the running scenario that the frame just run draws.
std::vector<DrawnMeteor> DrawnMeteors(const World& world) {
  const GameObject* scenario = world.FindFirstComponent<TutorialManager>()->currentScenario.Get();
  std::vector<const SpriteRenderer*> sprites;
  SpriteDrawList::Collect(world, sprites);
  std::vector<DrawnMeteor> drawn;
  for (const SpriteRenderer* sprite : sprites) {
    const auto* data = sprite->Object().GetComponentInParent<MeteorData>();
    if (!data || !testing::DescendsFrom(data->Object(), *scenario)) continue;
    const Transform& pose = sprite->Object().GetTransform();
    drawn.push_back({&data->Object(), pose.LossyScale(), pose.Position()});
  }
  return drawn;
}

// How a scenario comes on: `passed` next-scenario events from the first, then a restart.
struct ScenarioStart {
  const char* name;
  int passed;
  bool restarted;
};

class TutorialFirstFrameTest : public ::testing::TestWithParam<ScenarioStart> {};

// Time stands still while the panel shows, so the first frame that draws a scenario's
// meteors must already show them as every later one does: at their size, where they wait.
TEST_P(TutorialFirstFrameTest, TheFirstFrameThatDrawsTheMeteorsShowsThemAtTheirSize) {
  const ScenarioStart& c = GetParam();
  ScreensWorld world;
  World& scene = world.engine.GetWorld();
  ActivateScene(world.engine, world.library.ReadScene("Tutorial"));
  if (c.passed > 0 || c.restarted) {
    world.RunFrame();
    auto& firer = *scene.CreateObject("Firer").AddComponent<ScenarioEventFirer>();
    world.RunFrame();
    ASSERT_FALSE(DrawnMeteors(scene).empty()) << "the first scenario shows";
    firer.next = c.passed;
    firer.restart = c.restarted;
  }
  std::vector<DrawnMeteor> first;
  for (int frame = 0; frame < 3 && first.empty(); ++frame) {
    world.RunFrame();
    first = DrawnMeteors(scene);
  }
  ASSERT_FALSE(first.empty());
  ASSERT_EQ(scene.FindFirstComponent<TutorialManager>()->RunningScenarioOrder(), c.passed + 1);
  world.RunFrame();
  EXPECT_EQ(first, DrawnMeteors(scene));
  for (const DrawnMeteor& m : first) {
    SCOPED_TRACE(m.meteor->Name());
    EXPECT_LT(m.meteor->GetTransform().LocalScale().x, 1) << "sized by its level";
  }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, TutorialFirstFrameTest,
                         ::testing::Values(ScenarioStart{"BasicControlsAtTheStart", 0, false},
                                           ScenarioStart{"MeteorSizes", 1, false},
                                           ScenarioStart{"SolidMeteors", 2, false},
                                           ScenarioStart{"MeteorTypes", 3, false},
                                           ScenarioStart{"Collectables", 4, false},
                                           ScenarioStart{"BasicControlsRestarted", 0, true}),
                         CaseName());

}  // namespace
}  // namespace meteors
