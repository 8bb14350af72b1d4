#pragma once

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/sound_clip.h"
#include "sound_synth/wav_writer.h"
#include "support/temp_dir.h"

namespace meteors::testing {

// Sets an environment variable for the life of the object, then puts back what was there.
class ScopedEnvironment {
 public:
  ScopedEnvironment(std::string name, const std::string& value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) old_ = old;
    setenv(name_.c_str(), value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (old_) {
      setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// SDL's "disk" audio driver, chosen for the devices opened while this exists: it mixes
// in real time like a sound card and writes what it would play to a file, so tests can
// hear the output on machines without sound. `NoDevice` names a driver that does not
// exist, as on a machine without any.
class AudioOutput {
 public:
  struct NoDevice {};

  AudioOutput()
      : driver_("SDL_AUDIODRIVER", "disk"),
        file_("SDL_DISKAUDIOFILE", (folder_.Path() / "output.raw").string()) {}
  explicit AudioOutput(NoDevice)
      : driver_("SDL_AUDIODRIVER", "no-such-driver"), file_("SDL_DISKAUDIOFILE", "") {}

  // A clip of a full-scale tone, `seconds` long, in this output's folder.
  SoundClip Tone(const std::string& name, double seconds) const {
    constexpr int kRate = 44100;
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 50) % 2 ? 0.9f : -0.9f;
    const std::filesystem::path file = folder_.Path() / (name + ".wav");
    tools::WavWriter(kRate).write(file, samples);
    return SoundClip(name, file);
  }
  // A file that claims to be a sound but is not one.
  SoundClip Broken(const std::string& name) const {
    const std::filesystem::path file = folder_.Path() / (name + ".wav");
    std::ofstream(file) << "RIFF, but nothing more";
    return SoundClip(name, file);
  }

  // Waits until the device has written at least `seconds` of output (or five seconds
  // have passed); the device must then be closed before the output is read.
  void WaitForOutput(double seconds) const {
    const auto needed = static_cast<std::uintmax_t>(seconds * kBytesPerSecond);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::error_code error;
    while (std::filesystem::file_size(OutputFile(), error) < needed &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  // Whether anything but silence was written.
  bool HeardSomething() const {
    std::ifstream in(OutputFile(), std::ios::binary);
    for (char byte; in.get(byte);) {
      if (byte != 0) return true;
    }
    return false;
  }
  std::uintmax_t OutputBytes() const {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(OutputFile(), error);
    return error ? 0 : size;
  }
  double OutputSeconds() const { return static_cast<double>(OutputBytes()) / kBytesPerSecond; }
  // What was written, as interleaved 16-bit stereo samples.
  std::vector<std::int16_t> Samples() const {
    std::ifstream in(OutputFile(), std::ios::binary);
    std::vector<std::int16_t> samples(OutputBytes() / sizeof(std::int16_t));
    in.read(reinterpret_cast<char*>(samples.data()),
            static_cast<std::streamsize>(samples.size() * sizeof(std::int16_t)));
    return samples;
  }

 private:
  static constexpr std::uintmax_t kBytesPerSecond = 44100 * 2 * 2;

  std::filesystem::path OutputFile() const { return folder_.Path() / "output.raw"; }

  TempDir folder_;
  ScopedEnvironment driver_;
  ScopedEnvironment file_;
};

}  // namespace meteors::testing
