#include "core/recycle_game_object.h"

#include "core/object_pool.h"
#include "platform/data/type_builder.h"

namespace meteors {

namespace {
const TypeRegistration<RecycleGameObject> registration;
}  // namespace

void RecycleGameObject::OnCreate() {
  // A copy arrives with the list of its template, which points at the template's own
  // components.
  recycleComponents.clear();
  Object().GetComponents(recycleComponents);
}

void RecycleGameObject::OnEnable() {
  if (ObjectPool* pool = pool_.Get()) pool->InUse(poolIndex_);
}

void RecycleGameObject::OnDisable() {
  if (ObjectPool* pool = pool_.Get()) pool->MayBeFree(poolIndex_);
}

void RecycleGameObject::Restart() {
  Object().SetActive(true);
  for (IRecycle* component : recycleComponents) component->Restart();
}

void RecycleGameObject::Shutdown() {
  Object().SetActive(false);
  for (IRecycle* component : recycleComponents) component->Shutdown();
}

}  // namespace meteors
