#pragma once

#include "platform/audio/sound_clip.h"
#include "platform/scene/component.h"

namespace meteors {

template <class T>
class TypeBuilder;

// A scene's music: when it starts, `clip` loops through Music at `volume` times the
// listener volume. A loop that the scene before played already plays on, so screens that
// share their music keep it going across the change. Without a clip the scene is quiet.
class MusicPlayer : public Component {
 public:
  static void Describe(TypeBuilder<MusicPlayer>& type);

  void OnStart() override;

  SoundClip clip;
  float volume = 1;
};

}  // namespace meteors
