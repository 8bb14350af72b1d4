/*
 * Checks that MuteButtonController picks its picture from AudioManager's switch in the first frame
 * and then leaves it alone. The fixture places an AudioManager in the engine's world, and
 * AddButton builds a button with both pictures set before activation, so that the tests need only
 * set the switch, run a frame and compare sprites.
 */
#include "screens/mute_button_controller.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_listener.h"
#include "platform/runtime/engine.h"
#include "platform/ui/image.h"
#include "progress/audio_manager.h"

namespace meteors {
namespace {

class MuteButtonControllerTest : public ::testing::Test {
 protected:
  // The listener's volume is static and outlives the engine, so it is put back to full for the
  // tests that follow.
  ~MuteButtonControllerTest() override { AudioListener::SetVolume(1, nullptr); }

  MuteButtonController& AddButton() {
    GameObject& object = engine.GetWorld().CreateObject("Mute Button");
    image = object.AddComponent<Image>();
    object.SetActive(false);  // so that the pictures are set before it is created
    auto* controller = object.AddComponent<MuteButtonController>();
    controller->muteOnSprite = Sprite("ui/sound_off", "sound_off.svg");
    controller->muteOffSprite = Sprite("ui/sound_on", "sound_on.svg");
    object.SetActive(true);
    return *controller;
  }

  Engine engine;
  // Initialised from `engine`, which therefore has to be declared before it.
  AudioManager& audio =
      *engine.GetWorld().CreateObject("AudioManager").AddComponent<AudioManager>();
  Image* image = nullptr;
};

TEST_F(MuteButtonControllerTest, TheFirstFrameShowsTheMuteOnPictureWhileTheSoundIsOff) {
  struct Case {
    bool off;
    // A pointer to member, so that a case can name the picture it expects before the controller
    // exists.
    Sprite MuteButtonController::*shown;
  };
  for (const Case& c : {Case{true, &MuteButtonController::muteOnSprite},
                        Case{false, &MuteButtonController::muteOffSprite}}) {
    SCOPED_TRACE(c.off);
    audio.SetIsAudioOff(c.off);
    // A new button for each case, because an existing one would keep its earlier picture; `image`
    // now points to the new button's Image.
    MuteButtonController& controller = AddButton();
    EXPECT_EQ(controller.buttonImage.Get(), image) << "found when created";

    engine.RunFrame(1.0 / 60);

    EXPECT_EQ(image->sprite, controller.*c.shown);
  }
}

TEST_F(MuteButtonControllerTest, LaterChangesOfTheSwitchAreNotFollowed) {
  MuteButtonController& controller = AddButton();
  engine.RunFrame(1.0 / 60);

  audio.SetIsAudioOff(true);
  engine.RunFrame(1.0 / 60);

  // The button was drawn while the sound was on, and the switch thrown afterwards does not change
  // its picture.
  EXPECT_EQ(image->sprite, controller.muteOffSprite);
}

}  // namespace
}  // namespace meteors
