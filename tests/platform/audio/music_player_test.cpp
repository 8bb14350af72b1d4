/*
 * Writes a small asset folder with four scenes and two loops, then loads the scenes through a real
 * engine. The tests follow a scene's data from its JSON to the static request in Music, and from
 * there to the position a device reports. Scenes that name the same clip must leave it playing,
 * while a different clip must start from its beginning. Since the request outlives a test, the
 * fixture clears it on the way out.
 */
#include "platform/audio/music_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "platform/assets/asset_folder.h"
#include "platform/assets/asset_library.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/music.h"
#include "platform/data/data_error.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/scene_activation.h"
#include "sound_synth/wav_writer.h"
#include "support/case_name.h"

namespace meteors {
namespace {

constexpr double kFrame = 1.0 / 60;

// Scenes as the game's are: the menus share one loop, the level has its own.
class MusicPlayerTest : public ::testing::Test {
 protected:
  MusicPlayerTest() {
    std::filesystem::create_directories(folder.Path() / "sounds");
    // Three seconds of a constant level, long enough that the loop does not wrap during the 0.3
    // seconds a test waits for.
    const std::vector<float> loop(44100 * 3, 0.5f);
    for (const char* name : {"calm", "drive"}) {
      tools::WavWriter(44100).write(folder.Path() / "sounds" / (std::string(name) + ".wav"), loop);
    }
    Scene("Menu", R"("clip": "calm", "volume": 0.5)");
    Scene("Store", R"("clip": "calm", "volume": 0.5)");
    Scene("Play", R"("clip": "drive")");
    // A player without fields falls back to no clip at full volume, as the choices below expect.
    Scene("Still", "");
    folder.ListScenesFirst({"Menu", "Store", "Play", "Still"});
    library.emplace(folder.Path());
    engine.GetSceneLoader().SetAssets(&*library);
  }
  // The choice test expects no clip before its first frame, which a request left by an earlier
  // test would break.
  ~MusicPlayerTest() override { Music::Play(SoundClip(), 1, nullptr); }

  // Puts `fields` as raw JSON behind the component's type and returns the file's path, with which
  // an error message about the scene must begin.
  std::string Scene(const std::string& name, const std::string& fields) {
    // An empty `fields` must not leave a comma before the closing brace, which JSON does not
    // allow.
    const std::string comma = fields.empty() ? "" : ", ";
    folder.Write("scenes/" + name + ".json",
                 R"({"objects": [{"name": "Main Camera", "components": [{"type": "MusicPlayer")" +
                     comma + fields + "}]}]}");
    return (folder.Path() / "scenes" / (name + ".json")).string();
  }

  // Loads the scene as the loading screen does, running frames until it is active.
  void Load(const std::string& name, AudioDevice* device = nullptr) {
    const AsyncOperation load = engine.GetSceneLoader().LoadSceneAsync(name);
    while (!load.IsDone()) RunFrame(device);
    // One more frame once the load is done, since a scene chooses its music when it starts and not
    // while it loads.
    RunFrame(device);
  }
  void RunFrame(AudioDevice* device) {
    // The engine goes first, so that music asked for in this frame reaches the device in the
    // update that follows.
    engine.RunFrame(kFrame);
    if (device) device->Update();
  }

  // The order matters: the engine keeps a pointer to the library, which reads from the folder, and
  // members are destroyed from the last to the first.
  AssetFolder folder;
  std::optional<AssetLibrary> library;
  Engine engine;
};

struct Choice {
  const char* name;
  const char* scene;
  const char* clip;
  float volume;
};

class MusicPlayerChoiceTest : public MusicPlayerTest,
                              public ::testing::WithParamInterface<Choice> {};

TEST_P(MusicPlayerChoiceTest, TheScenesDataChoosesItsMusicWhenItStarts) {
  ActivateScene(engine, library->ReadScene(GetParam().scene));
  EXPECT_TRUE(Music::Clip().Empty()) << "chosen when the scene starts, not while it loads";
  engine.RunFrame(kFrame);

  EXPECT_EQ(Music::Clip().Name(), GetParam().clip);
  EXPECT_EQ(Music::Volume(), GetParam().volume);
}

INSTANTIATE_TEST_SUITE_P(Scenes, MusicPlayerChoiceTest,
                         ::testing::Values(Choice{"AMenuAtHalfVolume", "Menu", "calm", 0.5f},
                                           Choice{"TheLevelAtFullVolume", "Play", "drive", 1},
                                           Choice{"AQuietScene", "Still", "", 1}),
                         CaseName());

struct BadMusic {
  const char* name;
  const char* fields;
  const char* says;
};

class MusicPlayerDataTest : public MusicPlayerTest,
                            public ::testing::WithParamInterface<BadMusic> {};

TEST_P(MusicPlayerDataTest, AMistakeStopsTheLoadNamingTheFileAndThePlace) {
  const std::string file = Scene("Broken", GetParam().fields);
  try {
    library->ReadScene("Broken");
    FAIL() << "loaded";
  } catch (const DataError& error) {
    const std::string message = error.what();
    // Finding the text at position 0 with rfind makes this a test of how the message begins.
    EXPECT_EQ(message.rfind(file + ": objects[0].components[0]", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, MusicPlayerDataTest,
    ::testing::Values(BadMusic{"AClipNotThere", R"("clip": "calmer")", "no sound 'calmer'"},
                      BadMusic{"AClipThatIsNotAName", R"("clip": 7)", "expected a sound name"},
                      BadMusic{"ALouderVolumeThanFull", R"("clip": "calm", "volume": 1.5)",
                               "needs its field 'volume' from 0 to 1, got 1.5"}),
    CaseName());

TEST_F(MusicPlayerTest, ScenesSharingTheirMusicKeepItPlayingAndAnotherSceneSwitchesIt) {
  testing::AudioOutput output;
  AudioDevice device;
  ASSERT_TRUE(device.IsOpen());
  engine.SetAudioDevice(&device);
  Load("Menu", &device);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Also waits for the music to start, because the position is -1 until then.
  while (device.MusicPosition() < 0.3 && std::chrono::steady_clock::now() < deadline) {
    RunFrame(&device);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const double intoTheMenus = device.MusicPosition();
  ASSERT_GE(intoTheMenus, 0.3);

  // A restarted loop would be back near 0, below the position noted above.
  Load("Store", &device);
  EXPECT_GE(device.MusicPosition(), intoTheMenus) << "the menus' loop plays on";

  Load("Play", &device);
  // Until the old loop has faded out the position is still its own, and -1 would mean no music, so
  // only a smaller position from 0 up shows the new loop. The deadline is that of the first wait
  // plus five seconds.
  while (!(device.MusicPosition() >= 0 && device.MusicPosition() < intoTheMenus) &&
         std::chrono::steady_clock::now() < deadline + std::chrono::seconds(5)) {
    RunFrame(&device);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(Music::Clip().Name(), "drive");
  EXPECT_LT(device.MusicPosition(), intoTheMenus) << "the level's loop started from its beginning";
  EXPECT_GE(device.MusicPosition(), 0);
  // The device is local to this test while the engine belongs to the fixture and lives on, so its
  // pointer must be taken back.
  engine.SetAudioDevice(nullptr);
}

}  // namespace
}  // namespace meteors
