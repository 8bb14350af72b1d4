#include "core/recycle_game_object.h"

#include "core/object_pool.h"
#include "platform/data/type_builder.h"

namespace meteors {

namespace {
const TypeRegistration<RecycleGameObject> registration;
}  // namespace

void RecycleGameObject::OnCreate() {
  // A copy arrives with the list of its template, which points at the template's own
  // components; clearing it keeps its room.
  recycleComponents.clear();
  collected_ = false;
}

void RecycleGameObject::CollectOnce() {
  if (collected_) return;
  recycleComponents.clear();
  Object().GetComponents(recycleComponents);
  collected_ = true;
}

void RecycleGameObject::OnEnable() {
  if (ObjectPool* pool = pool_.Get()) pool->InUse(poolIndex_);
}

void RecycleGameObject::OnDisable() {
  if (ObjectPool* pool = pool_.Get()) pool->MayBeFree(poolIndex_);
}

void RecycleGameObject::Restart() {
  CollectOnce();
  Object().SetActive(true);
  for (IRecycle* component : recycleComponents) component->Restart();
}

void RecycleGameObject::Shutdown() {
  CollectOnce();
  Object().SetActive(false);
  for (IRecycle* component : recycleComponents) component->Shutdown();
}

}  // namespace meteors
