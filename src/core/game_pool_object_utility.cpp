/*
 * Hands out and takes back objects, choosing by whether the template's root carries a
 * RecycleGameObject: with one, copies come from an ObjectPool and go back deactivated; without
 * one, the world creates and destroys them. A registry keyed by the address of that component
 * records each live pool and the size Fill asked for. Fill may therefore run before the pool
 * exists, and GetObjectPool applies the size when it makes the pool.
 */
#include "core/game_pool_object_utility.h"

namespace meteors {

namespace {
constexpr const char* kPoolSuffix = "Pool";
}  // namespace

GamePoolObjectUtility::Pools& GamePoolObjectUtility::pools() {
  static Pools registry;
  return registry;
}

GameObject& GamePoolObjectUtility::Instantiate(World& world, const Template* source, Vec3 position,
                                               float rotation) {
  GameObject* object = nullptr;
  if (const auto* recycle = source->Root().GetComponent<RecycleGameObject>()) {
    object = &GetObjectPool(world, recycle).NextObject(position).Object();
  } else {
    object = &world.Instantiate(*source, position, rotation);
  }
  // A reused copy has already been restarted where it was put away, so its Restart handlers do not
  // see the new position or rotation.
  object->GetTransform().SetPosition(position);
  object->GetTransform().SetRotation(rotation);
  return *object;
}

void GamePoolObjectUtility::Destroy(GameObject& object) {
  if (auto* recycle = object.GetComponent<RecycleGameObject>()) {
    recycle->Shutdown();
  } else {
    object.GetWorld()->Destroy(object);
  }
}

void GamePoolObjectUtility::Fill(World& world, const Template* source, int count) {
  auto* recycle = source->Root().GetComponent<RecycleGameObject>();
  if (!recycle || count <= 0) return;
  const auto copies = static_cast<std::size_t>(count);
  // The template's own list gives every copy room for its list of recyclable components.
  if (recycle->recycleComponents.empty()) source->Root().GetComponents(recycle->recycleComponents);
  // The pool object is still made at first use, so that it takes its usual place among
  // the scene's objects.
  PoolEntry& entry = pools()[recycle];
  ObjectPool* pool = entry.pool.Get();
  const std::size_t held = pool ? pool->PoolInstances().size() : 0;
  // Only the shortfall is made: asking for 20 with 12 held prepares 8, and with 20 or more held
  // prepares none.
  if (copies > held) world.KeepCopiesReady(*source, copies - held);
  if (pool) pool->Reserve(copies);
  entry.filled = copies;
}

void GamePoolObjectUtility::ClearThePool() { pools().clear(); }

ObjectPool& GamePoolObjectUtility::GetObjectPool(World& world, const RecycleGameObject* reference) {
  PoolEntry& entry = pools()[reference];
  // The handle is empty before first use and after the pool's scene has gone; the entry's filled
  // size remains for the new pool.
  if (ObjectPool* live = entry.pool.Get()) return *live;
  GameObject& poolObject = world.CreateObject(reference->Object().Name() + kPoolSuffix);
  ObjectPool* pool = poolObject.AddComponent<ObjectPool>();
  pool->template_ = reference;
  entry.pool = pool;
  if (entry.filled > 0) pool->Reserve(entry.filled);
  return *pool;
}

}  // namespace meteors
