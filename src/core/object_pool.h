#pragma once

#include <vector>

#include "core/recycle_game_object.h"
#include "platform/math/vec3.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace meteors {

// The copies of one poolable template, kept as children of this component's object. It
// grows to the most copies ever in use at once and never shrinks. Copies made ahead wait
// as spares, unused, and are handed out only when no used instance is free, in the order
// they were made, so a filled pool hands out the same instances a growing one would.
class ObjectPool : public Component {
 public:
  // `template` in the design: the RecycleGameObject of the template this pool copies.
  const RecycleGameObject* template_ = nullptr;

  // A reusable instance (the last inactive one listed), or a new one; restarted either
  // way. A reused instance stays where it was put away: the caller moves it.
  RecycleGameObject& NextObject(Vec3 position);
  // Makes spares until the pool holds `count` copies, with room to list them all, so that
  // handing them out allocates nothing.
  void Fill(std::size_t count);
  // Takes in the spares made under `holder` (an inactive object) before this pool existed.
  void TakeSpares(GameObject& holder);
  // Copies of the template made under the inactive `holder` until it holds `count`.
  static void MakeSpares(const Template& source, GameObject& holder, std::size_t count);

  const std::vector<Ref<RecycleGameObject>>& PoolInstances() const { return poolInstances; }

 private:
  RecycleGameObject& CreateInstance(Vec3 position);
  RecycleGameObject& TakeSpare(Vec3 position);

  // Every instance ever created, in creation order, active or not.
  std::vector<Ref<RecycleGameObject>> poolInstances;
  void ReserveFor(std::size_t count);

  // Spares wait under this inactive child, so their created handlers run at first use, as
  // a new copy's would; the first one is handed out first.
  Ref<GameObject> spareHolder;
};

}  // namespace meteors
