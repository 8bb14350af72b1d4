#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace meteors {

// Runs the game headless on a copy of the assets folder with one data file replaced.
// An input is a first line "<file under assets> <scene to run>", such as
// "templates/AsteroidPieces.json Level" or "scenes/Shop.json Shop", then the file's new
// text. The fuzzer feeds it mutated inputs; the tests replay the inputs it found.
class DataInputRun {
 public:
  // How a run ended: cleanly, or on bad data (or a scene it cannot open) with the one line
  // the game would show; and how many values the physics world refused, which data that
  // loads should never bring about.
  struct Outcome {
    bool ran = false;
    std::optional<std::string> dataError;
    std::size_t physicsRefused = 0;
  };

  // Copies `assets` into `workFolder`, which it then owns.
  DataInputRun(const std::filesystem::path& assets, std::filesystem::path workFolder);
  ~DataInputRun();
  DataInputRun(const DataInputRun&) = delete;
  DataInputRun& operator=(const DataInputRun&) = delete;

  // Nothing runs for an input whose first line names no file of the folder or no scene.
  // Any other failure escapes, as a crash would.
  Outcome Run(std::string_view input);

  // The first line that runs `file` (relative to the assets) in `scene`.
  static std::string Header(std::string_view file, std::string_view scene);

 private:
  void Restore(const std::string& file);

  std::filesystem::path work_;
  std::filesystem::path assets_;
  std::filesystem::path data_;
  // The original text of every file an input replaced.
  std::map<std::string, std::string> originals_;
};

}  // namespace meteors
