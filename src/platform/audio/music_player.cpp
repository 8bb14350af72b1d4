/*
 * Registers a component type whose clip and volume are described as data fields, and hands both to
 * Music when the component starts.
 */
#include "platform/audio/music_player.h"

#include "platform/audio/music.h"
#include "platform/data/type_builder.h"

namespace meteors {

namespace {
const TypeRegistration<MusicPlayer> registration;
}  // namespace

void MusicPlayer::Describe(TypeBuilder<MusicPlayer>& type) {
  type.Field<&MusicPlayer::clip>("clip").Field<&MusicPlayer::volume>("volume").Within(0, 1);
}

void MusicPlayer::OnStart() { Music::Play(clip, volume, GetAudioDevice()); }

}  // namespace meteors
