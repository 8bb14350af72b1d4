/*
 * Runs the include-checking script with bash over small source trees and compares its exit code
 * and error lines with what each case expects. A tree that obeys the layers is written to a
 * temporary folder first; the case then adds or replaces a single file, so any complaint comes
 * from that one change. The last test runs the same script without naming a tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "e2e/meteors_process.h"
#include "support/case_name.h"
#include "support/temp_dir.h"

namespace meteors {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;

// The item number is the layer, lowest first, and the names in backticks are the folders; the
// words after the colon are free text. Folders that share an item, such as `physics` and `render`,
// may not include each other. The script looks for the list between the two markers.
constexpr const char* kLayers = R"(# A tree

<!-- layers -->
1. `math`: numbers
2. `scene`: objects
3. `physics`, `render`: the devices, apart
4. `runtime`: the engine
<!-- /layers -->
)";

// Four engine layers, two devices side by side in the third, and a game folder; every
// include keeps to the layers.
const std::map<std::string, std::string> kTree{
    {"README.md", kLayers},
    {"src/platform/math/vec2.h", "#pragma once\n"},
    {"src/platform/scene/world.h",
     "#pragma once\n#include <vector>\n#include \"platform/math/vec2.h\"\n"},
    {"src/platform/physics/body.h",
     "#include <box2d/box2d.h>\n#include \"platform/scene/world.h\"\n"},
    {"src/platform/render/sprite.h", "#pragma once\n"},
    {"src/platform/render/sprite.cpp",
     "#include \"platform/render/sprite.h\"\n\n#include <SDL.h>\n#include "
     "\"platform/math/vec2.h\"\n"},
    {"src/platform/runtime/engine.h",
     "#include \"platform/physics/body.h\"\n#include \"platform/render/sprite.h\"\n"},
    {"src/core/game.h", "#pragma once\n"},
    {"src/core/game.cpp", "#include \"core/game.h\"\n#include \"platform/runtime/engine.h\"\n"},
};

struct TreeCase {
  const char* name;
  // Added to the tree, or written over one of its files.
  const char* file;
  // The whole content of `file`; null together with it when the tree is left as it is.
  const char* text;
  // The line the check prints; none when the tree passes.
  std::string error;
};

// What the check says of a game file that includes a library's header.
std::string LibraryInGameCode(const std::string& where) {
  // `where` carries the place and the finding, as in "src/core/draw.cpp:1: core includes SDL.h";
  // the rule that follows is the same for every library.
  return where + ": only src/platform includes SDL, Box2D, SQLite and the text libraries";
}

// GoogleTest builds a new fixture for each case, so each gets an empty folder and no file carries
// over.
class CheckIncludesTest : public ::testing::TestWithParam<TreeCase> {
 protected:
  void Write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path path = tree_ / relative;
    // An output stream doesn't create folders, and a case may name one the tree lacks, such as
    // src/level.
    std::filesystem::create_directories(path.parent_path());
    // Opening the stream empties an existing file, which is how a case replaces README.md. The
    // temporary stream closes at the end of the statement, so the text is on disk before the
    // script runs.
    std::ofstream(path) << text;
  }

  MeteorsRun Check() const {
    // Started through bash, so the script file needs no execute permission. The folder is its only
    // argument.
    return RunProgram({"bash", METEORS_CHECK_INCLUDES, tree_.Path().string()});
  }

  TempDir tree_;
};

TEST_P(CheckIncludesTest, NamesEachIncludeAgainstTheLayers) {
  for (const auto& [file, text] : kTree) Write(file, text);
  // Must follow the loop above: written earlier, a case's README.md would be overwritten by the
  // tree's own.
  if (GetParam().file) Write(GetParam().file, GetParam().text);

  const MeteorsRun run = Check();

  if (!GetParam().error.empty()) {
    EXPECT_NE(run.exitCode, 0);
    // The expected line must match in full, but others may stand beside it; a passing tree must
    // print no error line at all.
    EXPECT_THAT(run.ErrLines(), Contains(GetParam().error)) << run.err;
  } else {
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.err, IsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Trees, CheckIncludesTest,
    ::testing::Values(
        TreeCase{"KeepingToTheLayersPasses", nullptr, nullptr, ""},
        TreeCase{"AnIncludeOfAHigherLayerFails", "src/platform/scene/world.cpp",
                 "#include <string>\n#include \"platform/runtime/engine.h\"\n",
                 "src/platform/scene/world.cpp:2: scene includes runtime "
                 "(platform/runtime/engine.h), a folder above it"},
        TreeCase{"AnIndentedIncludeCountsToo", "src/platform/math/vec3.h",
                 "#pragma once\n  #  include \"platform/scene/world.h\"\n",
                 "src/platform/math/vec3.h:2: math includes scene (platform/scene/world.h), a "
                 "folder above it"},
        TreeCase{"AnIncludeOfASiblingFails", "src/platform/physics/contact.cpp",
                 "#include \"platform/render/sprite.h\"\n",
                 "src/platform/physics/contact.cpp:1: physics includes render "
                 "(platform/render/sprite.h), a folder of its own layer"},
        TreeCase{"TheEngineIncludingGameCodeFails", "src/platform/runtime/engine.cpp",
                 "#include \"platform/runtime/engine.h\"\n#include \"core/game.h\"\n",
                 "src/platform/runtime/engine.cpp:2: src/platform includes core/game.h, which "
                 "is not engine code"},
        TreeCase{"AnEngineFolderLeftOutOfTheListFails", "src/platform/extra/thing.h",
                 "#pragma once\n",
                 "src/platform/extra: a folder the layer list of README.md "
                 "leaves out"},
        TreeCase{"AListWithoutItsMarkersFails", "README.md", "# A tree\n\n1. `math`: numbers\n",
                 "README.md: no layer list between <!-- layers --> and <!-- /layers -->"},
        TreeCase{"AListNamingAFolderTheEngineLacksFails", "README.md",
                 "<!-- layers -->\n1. `math`: numbers\n2. `scene`, `audio`: objects\n"
                 "3. `physics`, `render`: devices\n4. `runtime`: the engine\n<!-- /layers -->\n",
                 "README.md: the layer list names audio, which src/platform lacks"},
        TreeCase{"GameCodeIncludingSdlFails", "src/core/draw.cpp", "#include <SDL.h>\n",
                 LibraryInGameCode("src/core/draw.cpp:1: core includes SDL.h")},
        TreeCase{"GameCodeIncludingBox2dFails", "src/level/fall.cpp",
                 "#include <vector>\n#include <box2d/box2d.h>\n",
                 LibraryInGameCode("src/level/fall.cpp:2: level includes box2d/box2d.h")},
        TreeCase{"TheAppIncludingSqliteFails", "src/app/save.cpp", "#include <sqlite3.h>\n",
                 LibraryInGameCode("src/app/save.cpp:1: app includes sqlite3.h")},
        TreeCase{"GameCodeIncludingHarfBuzzFails", "src/screens/label.cpp", "#include <hb.h>\n",
                 LibraryInGameCode("src/screens/label.cpp:1: screens includes hb.h")},
        TreeCase{"GameCodeIncludingFriBidiInQuotesFails", "src/screens/arabic.h",
                 "#pragma once\n#include \"fribidi.h\"\n",
                 LibraryInGameCode("src/screens/arabic.h:2: screens includes fribidi.h")}),
    CaseName());

TEST(CheckIncludesGameTest, TheGameKeepsToItsLayers) {
  // No folder is passed here, unlike in Check(), so the script falls back on its own choice of
  // tree.
  const MeteorsRun run = RunProgram({"bash", METEORS_CHECK_INCLUDES});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_THAT(run.err, IsEmpty());
}

}  // namespace
}  // namespace meteors
