#pragma once

#include <cstdint>
#include <vector>

#include "core/recycle_game_object.h"
#include "platform/math/vec3.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace meteors {

// The copies of one poolable template, kept as children of this component's object. It
// grows to the most copies ever in use at once and never shrinks.
//
// A free instance's object has its own active flag off, so its RecycleGameObject has had
// OnDisable since its last OnEnable. The pool keeps the indices of those instances, told
// by their RecycleGameObject, and looks only at them: with a crowd in use, the free
// instances sit at the front, and a scan over every instance would pass the whole crowd.
class ObjectPool : public Component {
 public:
  // `template` in the design: the RecycleGameObject of the template this pool copies.
  const RecycleGameObject* template_ = nullptr;

  // A reusable instance (the last inactive one listed), or a new one; restarted either
  // way. A reused instance stays where it was put away: the caller moves it.
  RecycleGameObject& NextObject(Vec3 position);
  // Room to list `count` instances, so that growing to them allocates nothing.
  void Reserve(std::size_t count);

  const std::vector<Ref<RecycleGameObject>>& PoolInstances() const { return poolInstances; }

 private:
  friend class RecycleGameObject;

  RecycleGameObject& CreateInstance(Vec3 position);
  // Told by an instance's RecycleGameObject as it is disabled and enabled.
  void MayBeFree(std::uint32_t index);
  void InUse(std::uint32_t index);

  // Every instance ever created, in creation order, active or not.
  std::vector<Ref<RecycleGameObject>> poolInstances;
  // Indices into poolInstances, ascending, of every instance that may be free.
  std::vector<std::uint32_t> mayBeFree_;
};

}  // namespace meteors
