#pragma once

#include <cstdint>
#include <vector>

#include "core/i_recycle.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace meteors {

class ObjectPool;

// Placed on a template to make it poolable: GamePoolObjectUtility then reuses its copies
// instead of creating and destroying them.
class RecycleGameObject : public Component {
 public:
  // The IRecycle components of this object (not of its children), in component order,
  // collected at the first Restart or Shutdown: by then every component's OnCreate has
  // run, so a component removed there (a tutorial twin) is not in the list.
  std::vector<IRecycle*> recycleComponents;

  void OnCreate() override;
  // Tell the pool that listed this instance when it may be free and when it is in use.
  void OnEnable() override;
  void OnDisable() override;

  // Activates the object, then restarts its recyclable components.
  void Restart();
  // Deactivates the object where it stands, then shuts its recyclable components down.
  void Shutdown();

 private:
  friend class ObjectPool;

  void CollectOnce();

  bool collected_ = false;
  Ref<ObjectPool> pool_;
  std::uint32_t poolIndex_ = 0;
};

}  // namespace meteors
