#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/data/data_node.h"

namespace meteors {

// One parsed JSON data file. Malformed text is a DataError naming the file, the line and
// the column: "assets/scenes/Level.json: line 3, column 14: syntax error ...".
class JsonDocument {
 public:
  // `shownName` is how messages name the file ("assets/scenes/Level.json").
  static JsonDocument Read(const std::filesystem::path& file, const std::string& shownName);

  JsonDocument(JsonDocument&&) noexcept;
  JsonDocument& operator=(JsonDocument&&) noexcept;
  ~JsonDocument();

  DataNode Root() const;

 private:
  struct Content;
  explicit JsonDocument(std::unique_ptr<Content> content);

  std::unique_ptr<Content> content_;
};

}  // namespace meteors
