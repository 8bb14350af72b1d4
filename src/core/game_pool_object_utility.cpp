#include "core/game_pool_object_utility.h"

#include "platform/runtime/engine.h"

namespace meteors {

namespace {
constexpr const char* kPoolSuffix = "Pool";
constexpr const char* kSparesSuffix = "Spares";
}  // namespace

GamePoolObjectUtility::Pools& GamePoolObjectUtility::pools() {
  static Pools registry;
  return registry;
}

GamePoolObjectUtility::SpareHolders& GamePoolObjectUtility::spareHolders() {
  static SpareHolders registry;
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

void GamePoolObjectUtility::Fill(const Template* source, int count) {
  const auto* recycle = source->Root().GetComponent<RecycleGameObject>();
  if (!recycle || count <= 0) return;
  const auto copies = static_cast<std::size_t>(count);
  // The pool object is still made at first use, so that it takes its usual place among
  // the scene's objects.
  if (ObjectPool* pool = pools()[recycle].Get()) {
    pool->Fill(copies);
    return;
  }
  Ref<GameObject>& holder = spareHolders()[recycle];
  if (!holder) {
    GameObject& made =
        Engine::Current().GetWorld().CreateObject(recycle->Object().Name() + kSparesSuffix);
    made.SetActive(false);
    holder = &made;
  }
  ObjectPool::MakeSpares(*source, *holder, copies);
}

void GamePoolObjectUtility::ClearThePool() {
  pools().clear();
  spareHolders().clear();
}

ObjectPool& GamePoolObjectUtility::GetObjectPool(const RecycleGameObject* reference) {
  Ref<ObjectPool>& entry = pools()[reference];
  if (ObjectPool* live = entry.Get()) return *live;
  GameObject& poolObject =
      Engine::Current().GetWorld().CreateObject(reference->Object().Name() + kPoolSuffix);
  ObjectPool* pool = poolObject.AddComponent<ObjectPool>();
  pool->template_ = reference;
  entry = pool;
  const auto spares = spareHolders().find(reference);
  if (spares != spareHolders().end()) {
    if (GameObject* holder = spares->second.Get()) pool->TakeSpares(*holder);
    spareHolders().erase(spares);
  }
  return *pool;
}

}  // namespace meteors
