/*
 * Turns a sound's name in loaded data into a SoundClip carrying that name and its file path,
 * without reading the audio.
 */
#include "platform/audio/sound_clip.h"

#include "platform/data/asset_source.h"

namespace meteors {

namespace {
constexpr std::string_view kSoundsFolder = "sounds";
constexpr std::string_view kSoundExtension = ".wav";
}  // namespace

void FieldCodec<SoundClip>::Load(SoundClip& value, const DataNode& node, LoadContext& context) {
  if (!node.IsString() || node.AsString().empty()) FailExpected("a sound name", node, context);
  const std::string name = node.AsString();
  // The name "laser" gives sounds/laser.wav under the asset root.
  const std::filesystem::path file =
      context.Assets().Root() / kSoundsFolder / (name + std::string(kSoundExtension));
  // Checked here so that a missing file is reported during loading, not first when the sound is
  // played.
  if (!std::filesystem::is_regular_file(file)) {
    context.Fail("no sound '" + name + "' (there is no " + file.string() + ")");
  }
  value = SoundClip(name, file);
}

}  // namespace meteors
