#pragma once

#include <vector>

#include "core/singleton.h"
#include "platform/math/color.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace meteors {

template <class T>
class TypeBuilder;

// A ring around each meteor a finger holds, gently breathing, so the player sees what is
// held; it fades as the meteor is let go or thrown. Several fingers may hold several
// meteors at once: `ringCount` sprite objects are made under this object when it is
// created and reused in turn. They carry no tag, so they are no part of play.
class HeldMeteorRings : public Singleton<HeldMeteorRings> {
 public:
  Sprite ringSprite;
  Color ringColor{0.75f, 0.93f, 1, 0.9f};
  int ringCount = 4;
  // The ring's diameter per unit of the meteor's scale.
  float sizePerScale = 6.5f;
  // How much larger the ring grows at the height of each breath, and breaths a second.
  float breathe = 0.06f;
  float breathsPerSecond = 2;
  float fadeSeconds = 0.12f;
  int sortingOrder = 1;

  void OnCreate() override;
  void OnFrame() override;

  // From now until the meteor is no longer held.
  void Hold(GameObject& meteor);
  int VisibleCount() const;

  static void Describe(TypeBuilder<HeldMeteorRings>& type);

 private:
  struct Ring {
    SpriteRenderer* picture = nullptr;
    Ref<GameObject> meteor;
    float age = 0;
    float alpha = 0;
  };

  static bool IsStillHeld(const Ring& ring);
  void Draw(Ring& ring) const;

  std::vector<Ring> rings;
};

}  // namespace meteors
