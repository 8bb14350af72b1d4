#pragma once

#include "core/i_recycle.h"
#include "platform/data/type_builder.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace meteors {

// The burst where a star is collected: over `lifeTime` seconds of game time it widens
// from `startScale` to `endScale` and fades out, then goes back to its pool. Each life
// starts over from the small, opaque burst.
class StarCollectEffectController : public Component, public IRecycle {
 public:
  float lifeTime = 0.4f;
  float startScale = 0.6f;
  float endScale = 1.6f;
  // On this object, found before the first frame.
  Ref<SpriteRenderer> picture;

  void OnStart() override;
  void OnFrame() override;

  void Restart() override { age = 0; }
  void Shutdown() override {}

  static void Describe(TypeBuilder<StarCollectEffectController>& type);

 private:
  float age = 0;
};

}  // namespace meteors
