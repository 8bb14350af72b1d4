/*
 * Loads a sprite from its data name, checking the name's form before the disk is asked, so a
 * stored Sprite had its file when it was read.
 */
#include "platform/render/sprite.h"

#include <filesystem>

#include "platform/data/asset_source.h"

namespace meteors {

void FieldCodec<Sprite>::Load(Sprite& value, const DataNode& node, LoadContext& context) {
  if (node.IsNull()) {
    value = Sprite();
    return;
  }
  if (!node.IsString())
    FailExpected("a sprite name such as \"meteors/asteroid/normal\"", node, context);
  const std::string name = node.AsString();
  if (name.empty()) context.Fail("a sprite name must not be empty (null means no sprite)");
  if (name.ends_with(Sprite::kExtension)) {
    context.Fail("sprite \"" + name + "\": name it without \"" + Sprite::kExtension + "\"");
  }
  const std::filesystem::path file =
      context.Assets().Root() / Sprite::kFolder / (name + Sprite::kExtension);
  // With an error_code, a path the system cannot examine gives false instead of a filesystem
  // exception, and ends in the same failure as a missing file.
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    context.Fail("sprite \"" + name + "\": no file " + file.string());
  }
  value = Sprite(name, file.string());
}

}  // namespace meteors
