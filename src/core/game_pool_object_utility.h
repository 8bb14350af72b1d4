#pragma once

#include <unordered_map>

#include "core/object_pool.h"
#include "core/recycle_game_object.h"
#include "platform/math/vec3.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"

namespace meteors {

// The one way the game creates and removes the objects it spawns often. A template that
// carries a RecycleGameObject is pooled: its copies are put away and reused; any other
// template is copied and destroyed normally.
class GamePoolObjectUtility {
 public:
  GamePoolObjectUtility() = delete;

  // The most copies data may ask a pool to be filled with.
  static constexpr int kMostCopiesFilled = 500;

  // A copy of the template in the world at the position with the rotation (degrees),
  // reused from the template's pool when it is poolable.
  static GameObject& Instantiate(World& world, const Template* source, Vec3 position,
                                 float rotation);
  // Puts a pooled object away (deactivated, in place); destroys any other at the end of
  // the frame.
  static void Destroy(GameObject& object);
  // Makes copies ahead, at level start, until the template's pool can reach `count`
  // without new memory: inert copies that wait outside the scene and become the pool's
  // instances, at first use, just as new ones would. Not for other templates.
  static void Fill(World& world, const Template* source, int count);
  // Forgets every pool; the pool objects themselves leave with their scene.
  static void ClearThePool();

 private:
  struct PoolEntry {
    Ref<ObjectPool> pool;
    // The size Fill asked for, for room in the pool's lists when it is made.
    std::size_t filled = 0;
  };
  using Pools = std::unordered_map<const RecycleGameObject*, PoolEntry>;

  // The template's pool, made in the world's active scene on first use, and made anew
  // when the one on record has gone with its scene.
  static ObjectPool& GetObjectPool(World& world, const RecycleGameObject* reference);
  // Keyed by the template's RecycleGameObject; lives for the whole run.
  static Pools& pools();
};

}  // namespace meteors
