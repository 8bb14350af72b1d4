#include "core/object_pool.h"

#include "platform/data/type_builder.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"

namespace meteors {

namespace {
const TypeRegistration<ObjectPool> registration;
}  // namespace

RecycleGameObject& ObjectPool::NextObject(Vec3 position) {
  RecycleGameObject* chosen = nullptr;
  // The last free instance wins: searched from the end, a crowd's spawn stops at the first.
  for (auto it = poolInstances.rbegin(); it != poolInstances.rend() && !chosen; ++it) {
    RecycleGameObject* live = it->Get();
    if (live && !live->Object().IsDestroyed() && !live->Object().ActiveSelf()) chosen = live;
  }
  if (!chosen) chosen = &CreateInstance(position);
  chosen->Restart();
  return *chosen;
}

void ObjectPool::Reserve(std::size_t count) {
  poolInstances.reserve(count);
  Object().ReserveChildren(count);
}

RecycleGameObject& ObjectPool::CreateInstance(Vec3 position) {
  const Template& source = *template_->Object().SourceTemplate();
  // In place before its created handlers run, like any copy made at a position.
  GameObject& copy = Object().GetWorld()->Instantiate(source, position);
  copy.SetParent(&Object(), true);
  RecycleGameObject* instance = copy.GetComponent<RecycleGameObject>();
  poolInstances.emplace_back(instance);
  return *instance;
}

}  // namespace meteors
