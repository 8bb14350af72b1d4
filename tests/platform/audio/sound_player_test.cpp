/*
 * Checks how SoundPlayer records its plays and when a sound reaches an audio device. The fixture
 * builds an engine and one player per test; a test calls PlayOneShot, then reads the player's
 * counters or the device's number of sounds. A device has to be set on the engine before the play
 * in order to be heard.
 */
#include "platform/audio/sound_player.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_output.h"
#include "platform/runtime/engine.h"

namespace meteors {
namespace {

class SoundPlayerTest : public ::testing::Test {
 protected:
  Engine engine;
  SoundPlayer* player = engine.GetWorld().CreateObject("Audio").AddComponent<SoundPlayer>();
};

TEST_F(SoundPlayerTest, WithoutADeviceEveryPlayIsCountedWithItsClipAndClampedVolume) {
  EXPECT_EQ(player->PlayCount(), 0);
  EXPECT_EQ(player->LastClipName(), "");
  struct Case {
    const char* clip;
    float volume;
    float played;
  };
  int plays = 0;
  // A volume of 2 is played as 1, and both -1 and NaN as 0; a clip with an empty name still counts
  // as a play.
  for (const Case& c :
       {Case{"pop", 1, 1}, Case{"bang", 0.5f, 0.5f}, Case{"pop", 2, 1}, Case{"bang", -1, 0},
        Case{"pop", std::numeric_limits<float>::quiet_NaN(), 0}, Case{"", 1, 1}}) {
    const SoundClip clip(c.clip, std::string(c.clip) + ".wav");
    player->PlayOneShot(&clip, c.volume);

    EXPECT_EQ(player->PlayCount(), ++plays);
    EXPECT_EQ(player->LastClipName(), c.clip);
    EXPECT_EQ(player->LastVolume(), c.played) << "asked for " << c.volume;
  }
}

TEST_F(SoundPlayerTest, WithADeviceAClipIsPlayedAndAnUnsetOneIsOnlyCounted) {
  testing::AudioOutput output;
  const SoundClip tone = output.Tone("tone", 1);
  AudioDevice device;
  ASSERT_TRUE(device.IsOpen());
  engine.SetAudioDevice(&device);

  player->PlayOneShot(&tone, 0.8f);
  const SoundClip unset;
  player->PlayOneShot(&unset, 1);

  EXPECT_EQ(device.SoundsPlaying(), 1);
  EXPECT_EQ(player->PlayCount(), 2);
  // The device is a local and dies before the fixture's engine, which must not keep its address.
  engine.SetAudioDevice(nullptr);
}

TEST_F(SoundPlayerTest, ADeviceOpenOutsideItsWorldHearsNothingOfIt) {
  testing::AudioOutput output;
  const SoundClip tone = output.Tone("tone", 1);
  AudioDevice device;
  ASSERT_TRUE(device.IsOpen());

  player->PlayOneShot(&tone, 1);

  EXPECT_EQ(device.SoundsPlaying(), 0);
  EXPECT_EQ(player->PlayCount(), 1);
}

}  // namespace
}  // namespace meteors
