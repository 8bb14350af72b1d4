#pragma once

#include "platform/physics/circle_collider_2d.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace meteors {

template <class T>
class TypeBuilder;

// On a meteor's break effect: widens the effect's circle by half a world unit per second
// of game time for as long as the effect lasts.
class MeteorPiecesController : public Component {
 public:
  // The circle on this object, found before the first frame.
  Ref<CircleCollider2D> effectCollider;

  void OnStart() override;
  void OnFrame() override;

  static void Describe(TypeBuilder<MeteorPiecesController>& type);
};

}  // namespace meteors
