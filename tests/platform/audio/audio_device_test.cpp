/*
 * Plays through a device on SDL's disk driver and judges it by the file that driver writes, by the
 * log and by the device's own counts. An AudioOutput comes first in each test, because it sets the
 * environment the device opens under. Where the written sound is read, the device lives in an
 * inner scope, so that it is closed by then. The listener's volume and the music asked for are
 * static and outlive a device, so the tests that set them put them back at the end.
 */
#include "platform/audio/audio_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/music.h"
#include "platform/base/log_capture.h"

namespace meteors {
namespace {

using testing::AudioOutput;

// Output long enough to hold the whole short tone played at its start.
constexpr double kToneSeconds = 0.05;
// WaitForOutput turns this into bytes: 0.2 s at 176400 bytes a second is 35280, four times what
// the tone takes.
constexpr double kListenSeconds = 0.2;

// Updates the device between frames, as the window loop does, until `done` holds or a few
// seconds have passed.
template <class Done>
void UpdateUntil(AudioDevice& device, Done done) {
  // The deadline turns a condition that never comes true into a failed check in the caller instead
  // of a hang, so callers test the condition again afterwards.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    device.Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Leaves no music asked for to the next test.
struct MusicReset {
  // A destructor, so that the request is also cleared when an ASSERT leaves the test early.
  ~MusicReset() { Music::Play(SoundClip(), 1, nullptr); }
};

TEST(AudioDeviceTest, WithoutAnyOutputTheRunGoesOnSilentlyAfterOneLogLine) {
  AudioOutput output{AudioOutput::NoDevice{}};
  const SoundClip tone = output.Tone("tone", kToneSeconds);
  // Captures from before the device is made, so that a line logged while opening counts too.
  LogCapture log;

  AudioDevice device;
  // Playing on the closed device must not add a second line to the log.
  device.Play(tone, 1);

  EXPECT_FALSE(device.IsOpen());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, Log::Level::Info);
  EXPECT_NE(log.Lines()[0].text.find("sound is off"), std::string::npos) << log.Lines()[0].text;
}

TEST(AudioDeviceTest, APlayedClipIsHeardUnlessTheListenerIsSilent) {
  struct Case {
    const char* what;
    float volumeBeforeOpening;
    float volumeAfterOpening;
    bool heard;
  };
  // In the last case the volume is already 0 when the device opens, and writing 0 again must not
  // bring the sound back.
  for (const Case& c : {Case{"full volume", 1, 1, true}, Case{"silenced while open", 1, 0, false},
                        Case{"silenced before opening", 0, 0, false}}) {
    AudioOutput output;
    const SoundClip tone = output.Tone("tone", kToneSeconds);
    AudioListener::SetVolume(c.volumeBeforeOpening, nullptr);
    {
      AudioDevice device;
      ASSERT_TRUE(device.IsOpen()) << c.what;
      AudioListener::SetVolume(c.volumeAfterOpening, &device);
      device.Play(tone, 1);
      output.WaitForOutput(kListenSeconds);
    }
    AudioListener::SetVolume(1, nullptr);

    // Expected for the silent cases as well: a silenced device still writes zeros, which tells
    // silence from a device that never ran.
    EXPECT_GT(output.OutputBytes(), 0u) << c.what;
    EXPECT_EQ(output.HeardSomething(), c.heard) << c.what;
  }
}

TEST(AudioDeviceTest, SoundsOverlapAndTheOldestMakesRoomWhenEveryChannelIsBusy) {
  AudioOutput output;
  // Two seconds, so that no tone ends before the counts below are taken.
  const SoundClip longTone = output.Tone("long", 2);
  AudioDevice device;
  ASSERT_TRUE(device.IsOpen());

  device.Play(longTone, 1);
  device.Play(longTone, 0.5f);
  EXPECT_EQ(device.SoundsPlaying(), 2);
  // Two tones are playing already, so this asks for two more than there are channels, and the
  // count must stop at the limit.
  for (int i = 0; i < AudioDevice::kChannels; ++i) device.Play(longTone, 1);
  EXPECT_EQ(device.SoundsPlaying(), AudioDevice::kChannels);
}

TEST(AudioDeviceTest, LoudSoundsTogetherComeOutBelowFullScale) {
  AudioOutput output;
  const SoundClip tone = output.Tone("tone", 0.5);
  {
    AudioDevice device;
    ASSERT_TRUE(device.IsOpen());
    // Five tones at 0.9 of full scale: summed as they are, they would clip at once.
    for (int i = 0; i < 5; ++i) device.Play(tone, 1);
    output.WaitForOutput(0.4);
  }
  const std::vector<std::int16_t> samples = output.Samples();
  // Without samples, minmax_element would return the end iterator, which must not be dereferenced.
  ASSERT_FALSE(samples.empty());
  const auto [low, high] = std::minmax_element(samples.begin(), samples.end());

  // Clipped samples would sit at the ends of the 16-bit range. The strict bounds rule out 32767
  // above and both -32767 and -32768 below.
  EXPECT_LT(*high, 32767);
  EXPECT_GT(*low, -32767);
  EXPECT_GT(*high, 16384) << "loud, only not clipped";
}

TEST(AudioDeviceTest, TheMusicAskedForAgainPlaysOnAndAnotherStartsFromItsBeginning) {
  AudioOutput output;
  const SoundClip calm = output.Tone("calm", 3);
  const SoundClip drive = output.Tone("drive", 3);
  AudioDevice device;
  ASSERT_TRUE(device.IsOpen());
  EXPECT_EQ(device.MusicPosition(), -1) << "no music yet";

  device.PlayMusic(calm, 1);
  // Far enough into the loop that a restart would show as a smaller position.
  UpdateUntil(device, [&] { return device.MusicPosition() >= 0.3; });
  ASSERT_GE(device.MusicPosition(), 0.3);
  device.PlayMusic(calm, 0.5f);
  EXPECT_GE(device.MusicPosition(), 0.3) << "the same loop plays on";

  const double before = device.MusicPosition();
  device.PlayMusic(drive, 1);
  // Right after the switch the position is still that of the old loop, so a new start can only be
  // seen by updating further.
  EXPECT_GE(device.MusicPosition(), before) << "the loop heard fades out first";
  UpdateUntil(device, [&] {
    const double now = device.MusicPosition();
    // The position is -1 when there is no music, which would pass for a new start if only `now <
    // before` were asked.
    return now >= 0 && now < before;
  });
  EXPECT_GE(device.MusicPosition(), 0);
  EXPECT_LT(device.MusicPosition(), before) << "the new loop started from its beginning";
}

TEST(AudioDeviceTest, MusicAskedForBeforeTheDeviceOpensStartsWithIt) {
  AudioOutput output;
  const SoundClip calm = output.Tone("calm", 3);
  const MusicReset reset;
  // No device is passed, so the one made later has to find this request by itself.
  Music::Play(calm, 1, nullptr);
  {
    AudioDevice device;
    ASSERT_TRUE(device.IsOpen());
    UpdateUntil(device, [&] { return device.MusicPosition() >= 0.2; });
    EXPECT_GE(device.MusicPosition(), 0.2);
  }
  EXPECT_TRUE(output.HeardSomething());
}

TEST(AudioDeviceTest, AClipThatCannotBeReadIsLoggedOnceAndPlaysNothing) {
  AudioOutput output;
  const SoundClip broken = output.Broken("broken");
  AudioDevice device;
  ASSERT_TRUE(device.IsOpen());
  // Starts after the device has opened, so that the count covers the two Play calls alone.
  LogCapture log;

  device.Play(broken, 1);
  device.Play(broken, 1);

  EXPECT_EQ(device.SoundsPlaying(), 0);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, Log::Level::Error);
  EXPECT_NE(log.Lines()[0].text.find("'broken'"), std::string::npos) << log.Lines()[0].text;
}

TEST(AudioDeviceTest, WithoutTheSoundLibraryTheRunGoesOnSilentlyAfterOneLogLine) {
  // The disk driver works here, which leaves the missing library as the one reason for silence.
  AudioOutput output;
  const SoundClip tone = output.Tone("tone", kToneSeconds);
  const MixerLibrary missing("libno-such-mixer.so.0");
  ASSERT_FALSE(missing.IsLoaded());
  LogCapture log;

  {
    AudioDevice device(missing);
    // Setting the volume and playing must both be harmless on a device that never opened.
    AudioListener::SetVolume(0.5f, &device);
    device.Play(tone, 1);

    EXPECT_FALSE(device.IsOpen());
    EXPECT_EQ(device.SoundsPlaying(), 0);
  }
  AudioListener::SetVolume(1, nullptr);

  // OutputBytes also gives 0 when the file does not exist.
  EXPECT_EQ(output.OutputBytes(), 0u) << "no device was opened";
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, Log::Level::Info);
  EXPECT_NE(log.Lines()[0].text.find("sound is off"), std::string::npos) << log.Lines()[0].text;
  EXPECT_NE(log.Lines()[0].text.find("libno-such-mixer.so.0"), std::string::npos)
      << log.Lines()[0].text;
}

TEST(AudioDeviceTest, OpensWhileOtherThreadsAreStillLoadingTheSoundLibrary) {
  AudioOutput output;
  const SoundClip tone = output.Tone("tone", kToneSeconds);
  // Sized before the threads start: each one writes through a reference to its own slot, which
  // growing the vector would leave dangling.
  std::vector<const MixerLibrary*> seen(8, nullptr);
  {
    // Declared before the device, so the threads are joined after it closes and before `seen` is
    // read below.
    std::vector<std::jthread> loads;
    for (const MixerLibrary*& library : seen) {
      loads.emplace_back([&library] { library = &MixerLibrary::Shared(); });
    }
    AudioDevice device;
    ASSERT_TRUE(device.IsOpen());
    device.Play(tone, 1);
    output.WaitForOutput(kListenSeconds);
  }

  EXPECT_TRUE(output.HeardSomething());
  for (const MixerLibrary* library : seen) {
    EXPECT_EQ(library, &MixerLibrary::Shared()) << "one library for the process";
  }
  EXPECT_TRUE(MixerLibrary::Shared().IsLoaded()) << MixerLibrary::Shared().Error();
}

}  // namespace
}  // namespace meteors
