#pragma once

#include <cstddef>
#include <vector>

#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"
#include "platform/time/routine.h"

namespace meteors {

template <class T>
class TypeBuilder;

// Sends the world's people out along the ground base, one at once and then one every
// spawnDelay seconds of game time: a random design from a random spawn point, walking
// towards the side of the screen it is farther from, drawn in its spawn point's lane.
class PeopleSpawner : public Component {
 public:
  // Only the first three designs and spawn points are ever picked.
  static constexpr int kUsedEntries = 3;

  // Poolable person templates; their pictures face right.
  std::vector<const Template*> people;
  float spawnDelay = 1;
  // Copies of each used design made before the first one walks: the most the level has
  // at once, so that its peaks make no new ones.
  int personPoolSize = 0;
  // Every active object tagged "PPL_SPAWN_PNT" when created, in the engine's order; each
  // carries a sprite whose drawing order is its lane's.
  std::vector<Ref<GameObject>> spawnPositions;
  Ref<Camera> mainCamera;

  void OnCreate() override;
  // Fills the pools, then starts sending people out.
  void OnStart() override;

  static void Describe(TypeBuilder<PeopleSpawner>& type);

 private:
  Routine SpawnPeople();
  void SpawnPerson();
  // Right for a person strictly left of the camera's x, left for one at it or beyond.
  bool PersonDirection(const GameObject& person) const;
};

}  // namespace meteors
