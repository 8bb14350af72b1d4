#include "core/object_pool.h"

#include <algorithm>

#include "platform/data/type_builder.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"

namespace meteors {

namespace {
const TypeRegistration<ObjectPool> registration;
}  // namespace

RecycleGameObject& ObjectPool::NextObject(Vec3 position) {
  RecycleGameObject* chosen = nullptr;
  // The last free instance wins, as in a scan of every instance: searched from the end.
  for (std::size_t i = mayBeFree_.size(); i-- > 0 && !chosen;) {
    RecycleGameObject* live = poolInstances[mayBeFree_[i]].Get();
    if (!live || live->Object().IsDestroyed()) {
      mayBeFree_.erase(mayBeFree_.begin() + static_cast<std::ptrdiff_t>(i));  // for good
    } else if (!live->Object().ActiveSelf()) {
      chosen = live;
    }
  }
  if (!chosen) chosen = &CreateInstance(position);
  chosen->Restart();
  return *chosen;
}

void ObjectPool::Reserve(std::size_t count) {
  poolInstances.reserve(count);
  mayBeFree_.reserve(count);
  Object().ReserveChildren(count);
}

RecycleGameObject& ObjectPool::CreateInstance(Vec3 position) {
  const Template& source = *template_->Object().SourceTemplate();
  // In place before its created handlers run, like any copy made at a position.
  GameObject& copy = Object().GetWorld()->Instantiate(source, position);
  copy.SetParent(&Object(), true);
  RecycleGameObject* instance = copy.GetComponent<RecycleGameObject>();
  const auto index = static_cast<std::uint32_t>(poolInstances.size());
  poolInstances.emplace_back(instance);
  mayBeFree_.reserve(poolInstances.capacity());
  instance->pool_ = this;
  instance->poolIndex_ = index;
  // Disabled before it was listed (under an inactive pool object), it told no one.
  if (!instance->IsActiveAndEnabled()) MayBeFree(index);
  return *instance;
}

void ObjectPool::MayBeFree(std::uint32_t index) {
  const auto at = std::lower_bound(mayBeFree_.begin(), mayBeFree_.end(), index);
  if (at == mayBeFree_.end() || *at != index) mayBeFree_.insert(at, index);
}

void ObjectPool::InUse(std::uint32_t index) {
  const auto at = std::lower_bound(mayBeFree_.begin(), mayBeFree_.end(), index);
  if (at != mayBeFree_.end() && *at == index) mayBeFree_.erase(at);
}

}  // namespace meteors
