#pragma once

#include "platform/scene/component.h"
#include "platform/scene/template.h"

namespace meteors {

template <class T>
class TypeBuilder;

// The ground base at the bottom of the screen. Before its first frame its box collider is
// stretched over the whole visible width, whatever the screen's aspect ratio. A meteor
// that reaches it, falling or thrown, sets off an explosion where it struck and loses the
// level; the meteor breaks through its own contact handling. The base stays in place for
// an extra life.
//
// Meteors that strike while the level is already lost still explode but schedule no
// further game-over menu: the one already due or shown is the level's only one.
class GroundBaseColliderController : public Component {
 public:
  static constexpr float kExplosionHeightAboveMeteor = 2;

  const Template* explosion = nullptr;

  void OnStart() override;
  void OnContactBegin(const Contact& contact) override;

  static void Describe(TypeBuilder<GroundBaseColliderController>& type);

 private:
  void ResizeColliderToScreenWidth();
  void ExplodeBase(const GameObject& meteor);
};

}  // namespace meteors
