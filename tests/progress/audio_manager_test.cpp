/*
 * Checks the sound switch at two levels: the listener's volume, which changes with the write
 * itself, and the samples that an audio device puts out. The sample test marks the output time at
 * each write, lets the music play on, and afterwards searches the recording between those marks.
 * The listener and the music are reached through static calls, so the fixture's engine does not
 * own them.
 */
#include "progress/audio_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/music.h"
#include "platform/runtime/engine.h"

namespace meteors {
namespace {

class AudioManagerTest : public ::testing::Test {
 protected:
  // Puts static state back, since it outlives the engine: a test that ends with the sound off
  // would otherwise hand volume 0 to the next one.
  ~AudioManagerTest() override {
    AudioListener::SetVolume(1, nullptr);
    Music::Play(SoundClip(), 1, nullptr);
  }

  Engine engine;
  AudioManager& audio =
      *engine.GetWorld().CreateObject("AudioManager").AddComponent<AudioManager>();
};

TEST_F(AudioManagerTest, EachWriteSetsTheListenerVolumeAtOnce) {
  struct Step {
    bool off;
    float volume;
  };
  // The repeated steps show that writing the value already held changes nothing.
  for (const Step& step :
       {Step{true, 0}, Step{true, 0}, Step{false, 1}, Step{false, 1}, Step{true, 0}}) {
    audio.SetIsAudioOff(step.off);
    EXPECT_EQ(audio.IsAudioOff(), step.off);
    EXPECT_EQ(AudioListener::Volume(), step.volume) << "written " << step.off;
  }
}

TEST_F(AudioManagerTest, ButtonsToggleByWritingTheNegationOfWhatTheyRead) {
  EXPECT_FALSE(audio.IsAudioOff()) << "a run starts with the sound on";
  audio.SetIsAudioOff(!audio.IsAudioOff());
  EXPECT_EQ(AudioListener::Volume(), 0);
  audio.SetIsAudioOff(!audio.IsAudioOff());
  EXPECT_FALSE(audio.IsAudioOff());
  EXPECT_EQ(AudioListener::Volume(), 1);
}

// Whether anything but silence was written between two moments of the output.
bool HeardBetween(const std::vector<std::int16_t>& stereo, double from, double to) {
  // Samples lie in pairs, so doubling after the cast always lands on the first of a pair: 0.5
  // seconds is pair 22050, index 44100. The clamp turns a time past the recording into its end.
  const auto at = [&](double seconds) {
    return stereo.begin() +
           std::clamp<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(seconds * 44100) * 2, 0,
                                      static_cast<std::ptrdiff_t>(stereo.size()));
  };
  return std::any_of(at(from), at(to), [](std::int16_t s) { return s != 0; });
}

TEST_F(AudioManagerTest, TheSwitchSilencesTheMusicAsWellAndBringsItBack) {
  testing::AudioOutput output;
  const SoundClip loop = output.Tone("loop", 3);
  // What was mixed before a change and is still on its way out: a buffer or two.
  constexpr double kOnItsWay = 0.1;
  constexpr double kListen = 0.3;
  Music::Play(loop, 1, nullptr);
  double off = 0;
  double on = 0;
  {
    AudioDevice device;
    ASSERT_TRUE(device.IsOpen());
    engine.SetAudioDevice(&device);
    output.WaitForOutput(kListen);
    audio.SetIsAudioOff(true);
    off = output.OutputSeconds();
    // With `off` at 0.5 this waits until 0.9, and the silence is checked from 0.6.
    output.WaitForOutput(off + kOnItsWay + kListen);
    audio.SetIsAudioOff(false);
    on = output.OutputSeconds();
    output.WaitForOutput(on + kOnItsWay + kListen);
    // The engine holds a pointer to the device, so it must let go before the block destroys it.
    engine.SetAudioDevice(nullptr);
  }
  const std::vector<std::int16_t> samples = output.Samples();

  EXPECT_TRUE(HeardBetween(samples, 0, off)) << "the music plays";
  EXPECT_FALSE(HeardBetween(samples, off + kOnItsWay, on)) << "silent while the sound is off";
  EXPECT_TRUE(HeardBetween(samples, on + kOnItsWay, on + kOnItsWay + kListen)) << "back on";
}

}  // namespace
}  // namespace meteors
