/*
 * Reads a SoundClip as a field of a small data asset, the way game data names its sounds. Each
 * test writes its JSON into a folder of its own and asks an AssetLibrary for the asset, which
 * yields either the clip's name and file or a DataError.
 */
#include "platform/audio/sound_clip.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/assets/asset_folder.h"
#include "platform/assets/asset_library.h"
#include "platform/data/data_error.h"
#include "platform/data/type_builder.h"

namespace meteors {

struct ClipHolder : DataAsset {
  SoundClip clip;
  static void Describe(TypeBuilder<ClipHolder>& type) { type.Field<&ClipHolder::clip>("clip"); }
};

namespace {

// Built before any test runs, so that the type named in the JSON is known to the library.
const TypeRegistration<ClipHolder> registration;

TEST(SoundClipTest, ANameReadsTheClipOfThatNameInTheSoundsFolder) {
  AssetFolder folder;
  // Not a playable file: reading the field needs the file to be there, not its sound.
  folder.Write("sounds/pop.wav", "RIFF");
  folder.Write("data/Holder.json", R"({"type": "ClipHolder", "clip": "pop"})");
  AssetLibrary library(folder.Path());

  const SoundClip& clip = static_cast<ClipHolder&>(library.GetAsset("Holder")).clip;

  EXPECT_EQ(clip.Name(), "pop");
  EXPECT_EQ(clip.File(), folder.Path() / "sounds" / "pop.wav");
}

TEST(SoundClipTest, AMissingFileOrANonNameIsADataErrorAtTheField) {
  struct Case {
    std::string value;
    std::string says;
  };
  for (const Case& c : {Case{R"("bang")", "no sound 'bang'"}, Case{"3", "expected a sound name"},
                        Case{R"("")", "expected a sound name"}}) {
    AssetFolder folder;
    // The value goes in as raw JSON, so `3` is a number and the quoted cases are strings.
    folder.Write("data/Holder.json", R"({"type": "ClipHolder", "clip": )" + c.value + "}");
    AssetLibrary library(folder.Path());
    try {
      library.GetAsset("Holder");
      // Does not leave the test, so the remaining cases still run.
      ADD_FAILURE() << "accepted " << c.value;
    } catch (const DataError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(library.AssetFile("Holder") + ": clip: "), std::string::npos)
          << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace meteors
