#pragma once

#include <memory>
#include <string>

#include "platform/data/field_codec.h"

namespace meteors {

// A picture: an SVG file under the assets' sprites folder, named in data by its path
// there without the extension ("meteors/asteroid/normal" is
// sprites/meteors/asteroid/normal.svg). The file is found when the data is read; an
// empty sprite draws nothing.
class Sprite {
 public:
  static constexpr const char* kFolder = "sprites";
  static constexpr const char* kExtension = ".svg";

  Sprite() = default;
  Sprite(std::string name, std::string file)
      : where_(std::make_shared<const Where>(Where{std::move(name), std::move(file)})) {}

  const std::string& Name() const { return where_ ? where_->name : kNone.name; }
  const std::string& File() const { return where_ ? where_->file : kNone.file; }
  bool IsEmpty() const { return File().empty(); }

  bool operator==(const Sprite& other) const {
    return where_ == other.where_ || File() == other.File();
  }

 private:
  struct Where {
    std::string name;
    std::string file;
  };
  static inline const Where kNone{};

  std::shared_ptr<const Where> where_;
};

// A sprite name in data, or null for no sprite. The file must exist: a missing one stops
// the load with a DataError that names it.
template <>
struct FieldCodec<Sprite> {
  static void Load(Sprite& value, const DataNode& node, LoadContext& context);
  static void Remap(Sprite&, ReferenceRemapper&) {}
};

}  // namespace meteors
