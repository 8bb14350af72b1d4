#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/game_names.h"
#include "counting_allocator/counting_allocator.h"
#include "meteors/explosion_area_effect.h"
#include "meteors/meteor_play_world.h"
#include "platform/physics/circle_collider_2d.h"

namespace meteors {
namespace {

constexpr int kExplosions = 6;
constexpr int kStones = 12;
// Long enough for every explosion to go.
constexpr int kFramesOfAnExplosion = 40;

// Explosions copied ahead, and still colliders on the layer "Meteors" in reach of a blast
// at the origin; without a health manager they are found and left alone.
class StoneField {
 public:
  StoneField() {
    for (int i = 0; i < kStones; ++i) {
      GameObject& stone = world.engine.GetWorld().CreateObject("Stone");
      stone.SetLayer(GameLayers::kMeteors);
      const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kStones;
      stone.GetTransform().SetPosition({std::cos(angle), std::sin(angle), 0});
      stone.AddComponent<CircleCollider2D>()->SetRadius(0.1f);
    }
    world.engine.GetWorld().KeepCopiesReady(explosion, kExplosions);
  }

  // Explosions made together at the origin, run until they are gone; what the last found.
  std::size_t Blast() {
    ExplosionAreaEffect* last = nullptr;
    for (int i = 0; i < kExplosions; ++i) {
      last = world.engine.GetWorld()
                 .Instantiate(explosion, Vec3{0, 0, 0})
                 .GetComponent<ExplosionAreaEffect>();
    }
    world.RunFrame();
    const std::size_t found = last->meteorColliders.size();
    world.RunFrames(kFramesOfAnExplosion);
    return found;
  }

  testing::MeteorPlayWorld world;
  const Template& explosion = world.library.GetTemplate("Explosion");
};

TEST(ExplosionAreaEffectAllocationTest,
     ExplosionsCopiedAheadBlastForTheFirstTimeWithoutAllocating) {
  // A first game through the same blasts leaves the engine's own tables at their peak, as
  // a level's first minutes do.
  {
    StoneField earlier;
    earlier.Blast();
  }
  StoneField field;

  const long before = CountingAllocator::Allocations();
  const std::size_t found = field.Blast();
  EXPECT_EQ(CountingAllocator::Allocations() - before, 0);
  EXPECT_EQ(found, static_cast<std::size_t>(kStones));
}

}  // namespace
}  // namespace meteors
