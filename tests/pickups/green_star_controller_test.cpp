#include "pickups/green_star_controller.h"

#include <gtest/gtest.h>

#include "meteors/teleport_world.h"

namespace meteors {
namespace {

// Stands in for the star's plain fall: straight down at kFallSpeed per second of game time.
class StandInFall : public Component {
 public:
  static constexpr float kFallSpeed = 1;
  void OnFrame() override {
    const auto seconds = static_cast<float>(GetClock().DeltaTime());
    const Vec3 at = GetTransform().Position();
    GetTransform().SetPosition({at.x, at.y - kFallSpeed * seconds, at.z});
  }
};

TEST(GreenStarControllerTest, AGreenStarJumpsOnlySidewaysAndFallsOnFromTheSameHeight) {
  testing::TeleportWorld<GreenStarController> world;
  world.jumper->Root().AddComponent<StandInFall>();
  world.Tune(1, 1);
  world.AddPoint(-2);
  world.AddPoint(2);
  auto& star = world.Spawn({0, 6, 0});
  const double start = world.Now();
  const float startY = star.GetTransform().Position().y;

  int jumps = 0;
  float x = world.X(star);
  while (world.Now() < 9) {
    world.RunFrame();
    if (world.X(star) != x) ++jumps;
    x = world.X(star);
    // The fall alone sets the height, frame after frame, jumps or not.
    ASSERT_NEAR(star.GetTransform().Position().y,
                startY - StandInFall::kFallSpeed * static_cast<float>(world.Now() - start), 1e-4)
        << "after " << jumps << " jumps";
  }
  EXPECT_EQ(jumps, 4);
}

}  // namespace
}  // namespace meteors
