#pragma once

#include <vector>

#include "core/i_recycle.h"
#include "platform/scene/component.h"

namespace meteors {

// Placed on a template to make it poolable: GamePoolObjectUtility then reuses its copies
// instead of creating and destroying them.
class RecycleGameObject : public Component {
 public:
  // The IRecycle components of this object (not of its children), in component order,
  // collected once when this component is created.
  std::vector<IRecycle*> recycleComponents;

  void OnCreate() override;

  // Activates the object, then restarts its recyclable components.
  void Restart();
  // Deactivates the object where it stands, then shuts its recyclable components down.
  void Shutdown();
};

}  // namespace meteors
