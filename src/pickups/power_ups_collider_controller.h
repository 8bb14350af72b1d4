#pragma once

#include "platform/audio/sound_clip.h"
#include "platform/scene/component.h"
#include "platform/scene/contact.h"

namespace meteors {

template <class T>
class TypeBuilder;

// Collects its pickup when a thrown meteor passes through the trigger area; a held meteor,
// the black hole's centre or anything else passes by. The pickup goes inactive at once,
// which frees it for the pool and keeps a second meteor in the same step from collecting it.
class PowerUpsColliderController : public Component {
 public:
  SoundClip collectSound;

  void OnTriggerBegin(const TriggerContact& contact) override;

  static void Describe(TypeBuilder<PowerUpsColliderController>& type);
};

}  // namespace meteors
