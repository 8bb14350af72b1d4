#pragma once

#include <vector>

#include "core/singleton.h"
#include "platform/math/color.h"
#include "platform/math/vec2.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace meteors {

template <class T>
class TypeBuilder;

// A thrown meteor crosses the view in a few frames; a streak stretched from where it was
// thrown to where it is shows its path. The streak grows up to `maxLength` world units
// behind the meteor and, once the meteor stops being thrown (it broke, struck, left the
// view), shrinks into its last place and fades.
//
// The streaks are `trailCount` sprite objects made under this object when it is created
// and reused in turn; they carry no tag, so they are no part of play.
class ThrownMeteorTrails : public Singleton<ThrownMeteorTrails> {
 public:
  Sprite trailSprite;
  Color trailColor{1, 0.85f, 0.55f, 0.8f};
  int trailCount = 6;
  float maxLength = 3.5f;
  // The streak's width per unit of the meteor's scale.
  float widthPerScale = 4;
  float fadeSeconds = 0.18f;
  int sortingOrder = -1;

  void OnCreate() override;
  void OnFrame() override;
  // Also follows the meteor step by step, so a meteor that breaks within the frame it was
  // thrown in still leaves the path it flew before the contact.
  void OnPhysicsStep() override;

  // From now until it leaves the "Thrown_Meteor" layer.
  void Follow(GameObject& meteor);
  int VisibleCount() const;

  static void Describe(TypeBuilder<ThrownMeteorTrails>& type);

 private:
  struct Trail {
    SpriteRenderer* streak = nullptr;
    Ref<GameObject> meteor;
    Vec2 head;
    Vec2 tail;
    float width = 0;
    float alpha = 0;
  };

  void Advance(Trail& trail) const;
  bool IsStillThrown(const Trail& trail) const;
  void Draw(Trail& trail) const;

  std::vector<Trail> trails;
};

}  // namespace meteors
