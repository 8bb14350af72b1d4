#include "fuzz/data_input_run.h"

#include <fstream>
#include <sstream>

#include "app/game_session.h"
#include "app/headless_loop.h"
#include "app/run_error.h"
#include "platform/data/data_error.h"
#include "platform/runtime/engine.h"

namespace meteors {

namespace {

namespace fs = std::filesystem;

// Long enough for the bot to break meteors in the level, so that effect templates are made.
constexpr long kFrames = 240;
constexpr std::uint64_t kSeed = 7;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const fs::path& file, std::string_view text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), text.size());
}

// A plain name of a file under the folder: no way out of it, nothing hidden.
bool IsPlainRelative(const fs::path& file) {
  if (file.empty() || file.is_absolute()) return false;
  for (const fs::path& step : file) {
    const std::string name = step.string();
    if (name.empty() || name.front() == '.') return false;
  }
  return true;
}

// A mutated name may be anything, too long a path included: never an error, only no file.
bool IsFileOf(const fs::path& folder, const std::string& name) {
  std::error_code error;
  return IsPlainRelative(name) && fs::is_regular_file(folder / name, error);
}

}  // namespace

DataInputRun::DataInputRun(const fs::path& assets, fs::path workFolder)
    : work_(std::move(workFolder)), assets_(work_ / "assets"), data_(work_ / "data") {
  fs::remove_all(work_);
  fs::create_directories(work_);
  fs::copy(assets, assets_, fs::copy_options::recursive);
}

DataInputRun::~DataInputRun() {
  std::error_code ignored;
  fs::remove_all(work_, ignored);
}

std::string DataInputRun::Header(std::string_view file, std::string_view scene) {
  return std::string(file) + " " + std::string(scene) + "\n";
}

DataInputRun::Outcome DataInputRun::Run(std::string_view input) {
  const std::size_t lineEnd = input.find('\n');
  if (lineEnd == std::string_view::npos) return {};
  const std::string_view header = input.substr(0, lineEnd);
  const std::size_t space = header.find(' ');
  if (space == std::string_view::npos) return {};
  const std::string file(header.substr(0, space));
  const std::string scene(header.substr(space + 1));
  if (!IsFileOf(assets_, file) || !IsFileOf(assets_ / "scenes", scene + ".json")) return {};

  if (!originals_.contains(file)) originals_[file] = ReadText(assets_ / file);
  WriteText(assets_ / file, input.substr(lineEnd + 1));
  // The next input finds the folder as it was, whatever way this one ends.
  struct Restored {
    DataInputRun& run;
    const std::string& file;
    ~Restored() { run.Restore(file); }
  } restored{*this, file};
  fs::remove_all(data_);
  fs::create_directories(data_);

  Outcome outcome;
  Options options;
  options.headless = true;
  options.scene = scene;
  options.assetsDir = assets_.string();
  options.dataDir = data_.string();
  options.seed = kSeed;
  options.autoplay = true;
  try {
    GameSession session(options);
    session.Start();
    HeadlessLoop(RunLimit(kFrames, std::nullopt)).Run(session.Frames());
    outcome.physicsRefused = session.GetEngine().GetPhysics().RefusedInputs();
    session.Finish();
    outcome.ran = true;
  } catch (const DataError& error) {
    outcome.dataError = error.what();
  } catch (const RunError& error) {
    // A scene the player's program does not open, say: the game says so in one line too.
    outcome.dataError = error.what();
  }
  return outcome;
}

void DataInputRun::Restore(const std::string& file) { WriteText(assets_ / file, originals_[file]); }

}  // namespace meteors
