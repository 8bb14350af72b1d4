#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"
#include "platform/time/routine.h"

namespace meteors {

template <class T>
class TypeBuilder;

// Development only: takes a meteor from its pool every `spawnInterval` seconds at a
// random x and gives it back `meteorLifetime` seconds later, so that a headless run
// shows pooled objects coming and going.
class PoolSandboxSpawner : public Component {
 public:
  const Template* meteorTemplate = nullptr;
  float spawnInterval = 0.5f;
  float meteorLifetime = 3;
  // Spawn x is drawn from [-spawnHalfWidth, spawnHalfWidth].
  float spawnHalfWidth = 4;
  float spawnHeight = 4;
  float meteorSpeed = 1;

  void OnStart() override;

  static void Describe(TypeBuilder<PoolSandboxSpawner>& type);

 private:
  Routine SpawnMeteors();
  Routine GiveBack(Ref<GameObject> meteor);
};

}  // namespace meteors
