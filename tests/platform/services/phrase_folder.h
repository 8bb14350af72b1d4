#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace meteors {

// A scratch text folder to write phrase tables into.
class PhraseFolder {
 public:
  // Writes `json` as text; returns the path, which is also how messages name the file.
  std::filesystem::path Write(const std::string& fileName, const std::string& json) {
    const std::filesystem::path file = folder_.Path() / fileName;
    std::ofstream(file, std::ios::binary) << json;
    return file;
  }
  const std::filesystem::path& Path() const { return folder_.Path(); }

 private:
  TempDir folder_;
};

}  // namespace meteors
