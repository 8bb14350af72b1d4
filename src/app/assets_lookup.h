#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace meteors {

// Where a run reads its assets: the folder of --assets when one is given, else the one
// installed with the program, at a fixed place from the program's own folder
// ("../share/meteors": /usr/games/meteors reads /usr/share/meteors; the build tree has the
// same layout). A folder without project.json holds no assets.
class AssetsLookup {
 public:
  // The folder from the program's own one.
  static const char* const kFromProgram;

  // `program` is the running program's file, empty when unknown. Throws RunError, one line
  // naming the folder tried, when there are no assets there.
  static std::filesystem::path Find(const std::optional<std::string>& given,
                                    const std::filesystem::path& program);
  // The running program's file, from /proc/self/exe; empty when that cannot be read.
  static std::filesystem::path ThisProgram();
};

}  // namespace meteors
