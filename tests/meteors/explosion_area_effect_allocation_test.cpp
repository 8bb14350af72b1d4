#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/game_names.h"
#include "core/integer_variable.h"
#include "counting_allocator/counting_allocator.h"
#include "level/score_manager.h"
#include "meteors/explosion_area_effect.h"
#include "meteors/meteor_health_manager.h"
#include "meteors/meteor_play_world.h"
#include "meteors/meteors_manager.h"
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

// The level's spawner, filling its pools and copies kept ready when it starts but sending no
// meteor, and a row of explosion meteors, each in the blast of the one before.
class ChainOfExplosions {
 public:
  static constexpr int kMeteors = 3;

  ChainOfExplosions() {
    World& scene = world.engine.GetWorld();
    GameObject& scoring = scene.CreateObject("ScoreManager");
    scoring.SetActive(false);
    scoring.AddComponent<ScoreManager>()->currentScore = &score;
    scoring.SetActive(true);
    GameObject& spawnHeight = scene.CreateObject("Spawn Height");
    spawnHeight.GetTransform().SetPosition({0, 20, 0});
    GameObject& object = scene.CreateObject("MeteorsSpawner");
    object.SetActive(false);
    auto* spawner = object.AddComponent<MeteorsManager>();
    spawner->currentWave = &wave;
    const char* kinds[] = {"NormalMeteor", "RicochetMeteor", "ExplosionMeteor",
                           "TeleportationMeteor"};
    for (std::size_t i = 0; i < spawner->meteorTypes.size(); ++i) {
      spawner->meteorTypes[i] = &world.library.GetTemplate(kinds[i]);
    }
    spawner->ySpawningPosition = &spawnHeight;
    spawner->amountPerWaveMin = spawner->amountPerWaveMax = 0;
    spawner->explosionPoolSize = spawner->piecesPoolSize = kMeteors;
    spawner->explosionEffectPoolSize = kMeteors;
    object.SetActive(true);
    world.RunFrame();
    explosions.reserve(kMeteors);
  }

  // The row, from the pool.
  void LayOut() {
    for (int i = kMeteors - 1; i >= 0; --i) {
      first = &world.Spawn("ExplosionMeteor", {2.2f * static_cast<float>(i), 0});
    }
  }

  // Breaks the first meteor of the row and runs until every explosion is gone; how many
  // explosions were there at once.
  std::size_t SetOff() {
    first->GetComponent<MeteorHealthManager>()->ManageHealth(first->MeteorHealth);
    world.RunFrames(kMeteors);
    world.engine.GetWorld().FindAllWithTag(GameTags::kExplosion, explosions);
    world.RunFrames(kFramesOfAnExplosion);
    return explosions.size();
  }

  // Before the world: its objects point at them to the end.
  IntegerVariable score;
  IntegerVariable wave;
  testing::MeteorPlayWorld world;
  MeteorData* first = nullptr;
  std::vector<GameObject*> explosions;
};

TEST(ExplosionAreaEffectAllocationTest, AChainOfExplosionsInAStartedLevelAllocatesNothing) {
  {
    ChainOfExplosions earlier;
    earlier.LayOut();
    earlier.SetOff();
  }
  ChainOfExplosions level;
  level.LayOut();

  const long before = CountingAllocator::Allocations();
  const std::size_t together = level.SetOff();
  EXPECT_EQ(CountingAllocator::Allocations() - before, 0);
  EXPECT_EQ(together, static_cast<std::size_t>(ChainOfExplosions::kMeteors));
}

}  // namespace
}  // namespace meteors
