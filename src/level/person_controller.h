#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace meteors {

template <class T>
class TypeBuilder;

// One walking person on the ground base: every frame it walks speed x frame time along
// its own x axis, right or left as Direction says, so it stands still while the game is
// paused. Once past the marker on its side (strictly) it goes back to its pool.
class PersonController : public Component {
 public:
  // World units per second of game time.
  float speed = 3;
  // The markers beyond the screen edges, found by their tags when created and kept
  // across the person's lives in the pool.
  Ref<GameObject> rightDestroyer;
  Ref<GameObject> leftDestroyer;

  // True: walks right (towards +x); false: walks left.
  bool Direction() const { return direction; }
  void SetDirection(bool walksRight) { direction = walksRight; }

  void OnCreate() override;
  void OnFrame() override;

  static void Describe(TypeBuilder<PersonController>& type);

 private:
  bool IsPastItsMarker(float x) const;

  bool direction = false;
};

}  // namespace meteors
