#include "core/game_pool_object_utility.h"

#include "platform/runtime/engine.h"

namespace meteors {

namespace {
constexpr const char* kPoolSuffix = "Pool";
}  // namespace

GamePoolObjectUtility::Pools& GamePoolObjectUtility::pools() {
  static Pools registry;
  return registry;
}

GameObject& GamePoolObjectUtility::Instantiate(const Template* source, Vec3 position,
                                               float rotation) {
  GameObject* object = nullptr;
  if (const auto* recycle = source->Root().GetComponent<RecycleGameObject>()) {
    object = &GetObjectPool(recycle).NextObject(position).Object();
  } else {
    object = &Engine::Current().GetWorld().Instantiate(*source, position, rotation);
  }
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

void GamePoolObjectUtility::ClearThePool() { pools().clear(); }

ObjectPool& GamePoolObjectUtility::GetObjectPool(const RecycleGameObject* reference) {
  Ref<ObjectPool>& entry = pools()[reference];
  if (ObjectPool* live = entry.Get()) return *live;
  GameObject& poolObject =
      Engine::Current().GetWorld().CreateObject(reference->Object().Name() + kPoolSuffix);
  ObjectPool* pool = poolObject.AddComponent<ObjectPool>();
  pool->template_ = reference;
  entry = pool;
  return *pool;
}

}  // namespace meteors
