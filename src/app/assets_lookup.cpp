/*
 * Settles the assets folder by testing candidates for the project file, so a wrong folder ends
 * here as a one-line RunError rather than later in loading. ThisProgram supplies the path that
 * Find starts from when no folder is given.
 */
#include "app/assets_lookup.h"

#include <system_error>

#include "app/run_error.h"

namespace meteors {

namespace {

constexpr const char* kProjectFile = "project.json";

// With the error code, a folder that is absent or unreadable counts as holding no assets instead
// of throwing a filesystem error.
bool HoldsAssets(const std::filesystem::path& folder) {
  std::error_code error;
  return std::filesystem::is_regular_file(folder / kProjectFile, error);
}

}  // namespace

const char* const AssetsLookup::kFromProgram = METEORS_ASSETS_FROM_PROGRAM;

std::filesystem::path AssetsLookup::Find(const std::optional<std::string>& given,
                                         const std::filesystem::path& program) {
  // A given folder that fails is an error, with no fallback to the installed one.
  if (given) {
    if (!HoldsAssets(*given)) {
      throw RunError("no game assets: '" + (std::filesystem::path(*given) / kProjectFile).string() +
                     "', from --assets, is missing");
    }
    return *given;
  }
  // An empty path has an empty parent, so the lookup below would silently depend on the working
  // directory.
  if (program.empty()) {
    throw RunError(
        "cannot tell where the program is, so where its assets are: give their "
        "folder with --assets DIR");
  }
  // Folds the ".." by text alone, without resolving symlinks: /usr/games/../share/meteors becomes
  // /usr/share/meteors.
  const std::filesystem::path beside = (program.parent_path() / kFromProgram).lexically_normal();
  if (!HoldsAssets(beside)) {
    throw RunError("no game assets: '" + (beside / kProjectFile).string() +
                   "', beside the program, is missing; give their folder with --assets DIR");
  }
  return beside;
}

std::filesystem::path AssetsLookup::ThisProgram() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program;
}

}  // namespace meteors
