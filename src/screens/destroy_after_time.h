#pragma once

#include "platform/scene/component.h"

namespace meteors {

template <class T>
class TypeBuilder;

// Destroys its object `destroyTime` seconds of game time after its first frame; the
// object is destroyed outright, never returned to an object pool.
class DestroyAfterTime : public Component {
 public:
  float destroyTime = 1;

  static void Describe(TypeBuilder<DestroyAfterTime>& type);

  void OnStart() override;
};

}  // namespace meteors
