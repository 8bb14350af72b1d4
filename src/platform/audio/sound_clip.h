#pragma once

#include <filesystem>
#include <string>

#include "platform/data/field_codec.h"

namespace meteors {

// A sound by name, an effect or a music loop: "break" is <assets>/sounds/break.wav.
class SoundClip {
 public:
  SoundClip() = default;
  SoundClip(std::string name, std::filesystem::path file)
      : name_(std::move(name)), file_(std::move(file)) {}

  const std::string& Name() const { return name_; }
  const std::filesystem::path& File() const { return file_; }
  // A clip that data never set plays nothing.
  bool Empty() const { return name_.empty(); }

 private:
  std::string name_;
  std::filesystem::path file_;
};

// A clip name; the file must exist under the assets' sounds folder.
template <>
struct FieldCodec<SoundClip> {
  static void Load(SoundClip& value, const DataNode& node, LoadContext& context);
  static void Remap(SoundClip&, ReferenceRemapper&) {}
};

}  // namespace meteors
