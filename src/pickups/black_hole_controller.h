#pragma once

#include "platform/math/vec3.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/layer_mask.h"
#include "platform/scene/component.h"
#include "platform/scene/list_with_room.h"
#include "platform/scene/ref.h"

namespace meteors {

template <class T>
class TypeBuilder;

// The black hole: while on, every frame it pulls what lies within its radius on the
// masked layers towards its centre, with the objects' own motion switched off, and turns
// them to face it; meteors break and stars are collected on its centre collider through
// their own contact handling. It runs on frame time, so it neither pulls nor ages while
// the game is paused. At the end the objects still in reach get one motion back.
class BlackHoleController : public Component {
 public:
  // Seconds of one activation, and of each extension.
  float lifeSpan = 8;
  // World units around the black hole's position.
  float blackHoleRadius = 3;
  // World units a second at which pulled objects go to the centre.
  float swallowSpeed = 5;
  float remainingLifeSpan = 0;
  // This frame's query result, in the physics world's order; room for a crowded screen.
  ListWithRoom<Ref<Collider2D>, 64> suckedObjectColliders;
  LayerMask layerMask;

  void OnEnable() override;
  void OnFrame() override;

  void AddMoreLifeSpan();

  static void Describe(TypeBuilder<BlackHoleController>& type);

 private:
  void Pull(GameObject& pulled, Vec3 centre, Vec3 facing, float step) const;
  void Release() const;
  void End();
};

}  // namespace meteors
