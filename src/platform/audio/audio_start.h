#pragma once

#include <functional>
#include <future>
#include <optional>

#include "platform/audio/audio_device.h"

namespace meteors {

class MixerLibrary;

// Opens the sound device once the game is on screen without making a frame wait for the
// sound library: the first Poll starts loading it on a thread of its own (loading libraries
// while the first frame is drawn slows GL's own first steps), and the first Poll after the
// load has finished opens the device, on the calling thread, and tells so: that is when the
// engine is handed it. Call Poll between frames: once the device is open it keeps the
// device's music going (AudioDevice::Update).
class AudioStart {
 public:
  using Load = std::function<const MixerLibrary&()>;

  // `load` gives the library; it is called once, on the loading thread.
  explicit AudioStart(Load load = &MixerLibrary::Shared);

  // True on the one call that made the device.
  bool Poll();
  // The device once it was opened (it may have found no sound to play), else nullptr.
  AudioDevice* Device() { return device_ ? &*device_ : nullptr; }

 private:
  Load load_;
  std::future<const MixerLibrary*> loading_;
  std::optional<AudioDevice> device_;
};

}  // namespace meteors
