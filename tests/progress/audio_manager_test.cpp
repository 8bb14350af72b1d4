/*
 * Checks that writing the sound-off flag sets the global listener volume immediately, with no
 * engine frame run in between.
 */
#include "progress/audio_manager.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_listener.h"
#include "platform/runtime/engine.h"

namespace meteors {
namespace {

class AudioManagerTest : public ::testing::Test {
 protected:
  // The listener volume is static and outlives the engine, so it is put back to 1 for tests that
  // run later in this process.
  ~AudioManagerTest() override { AudioListener::SetVolume(1); }

  Engine engine;
  AudioManager& audio =
      *engine.GetWorld().CreateObject("AudioManager").AddComponent<AudioManager>();
};

TEST_F(AudioManagerTest, EachWriteSetsTheListenerVolumeAtOnce) {
  struct Step {
    bool off;
    float volume;
  };
  // Off and on are each written twice in a row, to cover writing a state already held.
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

}  // namespace
}  // namespace meteors
