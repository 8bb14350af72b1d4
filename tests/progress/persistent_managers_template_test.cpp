/*
 * Checks the PersistentManagers template in two ways: as loaded data, where each manager sits on a
 * child of its own with the links and components it needs, and as instances placed in two scenes
 * in turn. In the second test the managers of the first instance carry on, while those of the
 * later one take their objects away and leave a root with no children.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "platform/assets/asset_library.h"
#include "platform/audio/sound_player.h"
#include "progress/audio_manager.h"
#include "progress/game_information.h"
#include "progress/progress_world.h"
#include "progress/push_messaging_manager.h"

namespace meteors {
namespace {

// Searches direct children only and returns the first match, or null, which the callers assert on
// before they go further.
const GameObject* ChildNamed(const GameObject& parent, std::string_view name) {
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
    if (parent.Child(i)->Name() == name) return parent.Child(i);
  }
  return nullptr;
}

// Each manager on an object of its own, so that a copy of one that is already running
// removes only itself.
TEST(PersistentManagersTemplateTest, EachManagerHasItsOwnObjectWithWhatItNeeds) {
  AssetLibrary library{METEORS_ASSETS_DIR};
  const GameObject& root = library.GetTemplate("PersistentManagers").Root();

  const GameObject* information = ChildNamed(root, "GameInformation");
  ASSERT_NE(information, nullptr);
  const auto* game = information->GetComponent<GameInformation>();
  ASSERT_NE(game, nullptr);
  // Compared by address: the component must point at the library's own asset, because a copy with
  // equal contents would not be shared.
  EXPECT_EQ(game->currentScoreValue, &library.GetAsset("CurrentScore"));
  EXPECT_EQ(game->highScoreValue, &library.GetAsset("HighScore"));
  EXPECT_EQ(game->totalStars, &library.GetAsset("TotalStars"));

  const GameObject* audio = ChildNamed(root, "AudioManager");
  ASSERT_NE(audio, nullptr);
  EXPECT_NE(audio->GetComponent<AudioManager>(), nullptr);
  EXPECT_NE(audio->GetComponent<SoundPlayer>(), nullptr) << "the shared sound player";

  const GameObject* push = ChildNamed(root, "PushMessagingManager");
  ASSERT_NE(push, nullptr);
  EXPECT_NE(push->GetComponent<PushMessagingManager>(), nullptr);
}

TEST(PersistentManagersTemplateTest, TheFirstCopySurvivesAndALaterScenesCopyRemovesItsManagers) {
  testing::ProgressWorld world;
  AssetLibrary library{METEORS_ASSETS_DIR};
  const Template& managers = library.GetTemplate("PersistentManagers");
  World& scenes = world.engine.GetWorld();
  scenes.ReplaceActiveScene("MainMenu");
  scenes.Instantiate(managers);
  AudioManager& audio = AudioManager::Instance(scenes);
  GameInformation& information = GameInformation::Instance(scenes);
  // A new manager starts with the sound on, so finding it still off after the change of scene
  // shows that the first one kept its state.
  audio.SetIsAudioOff(true);

  scenes.ReplaceActiveScene("Level");
  GameObject& copy = scenes.Instantiate(managers);
  world.RunFrame();

  EXPECT_EQ(&AudioManager::Instance(scenes), &audio);
  EXPECT_TRUE(audio.IsAudioOff()) << "the first copy keeps its state";
  EXPECT_EQ(&GameInformation::Instance(scenes), &information);
  EXPECT_EQ(copy.ChildCount(), 0u) << "each of the copy's managers removed itself";
  // The listener's volume is static and would otherwise stay at 0 for later tests in the same
  // process.
  audio.SetIsAudioOff(false);
}

}  // namespace
}  // namespace meteors
