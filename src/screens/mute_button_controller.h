#pragma once

#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace meteors {

template <class T>
class TypeBuilder;
class Image;

// Gives a mute button its picture once, before its first frame: muteOnSprite while the
// sound is off (muting is on), muteOffSprite while it is on. It does not follow later
// changes of the switch; whatever toggles the sound updates the picture itself.
class MuteButtonController : public Component {
 public:
  static void Describe(TypeBuilder<MuteButtonController>& type);

  void OnCreate() override;
  void OnStart() override;

  Sprite muteOnSprite;
  Sprite muteOffSprite;
  Ref<Image> buttonImage;
};

}  // namespace meteors
