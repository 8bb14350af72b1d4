/*
 * Opens the GL library and at most one driver on a background thread, and holds their handles
 * until destruction. The constructor starts Load, Wait moves its result from the future into
 * loaded_, and the destructor closes the handles found there.
 */
#include "platform/render/gl_driver_preload.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <string_view>

namespace meteors {

namespace {

// Opened as their own users open them (SDL keeps GL to itself; Mesa's loader shares its
// driver's symbols), so that their opening finds nothing left to do.
constexpr int kGlFlags = RTLD_NOW | RTLD_LOCAL;
constexpr int kDriverFlags = RTLD_NOW | RTLD_GLOBAL;

// The GL library is opened by a bare name, so the dynamic linker is asked which file it chose; the
// path is empty when it cannot tell.
std::filesystem::path LoadedPath(void* handle) {
  link_map* map = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return {};
  return map->l_name;
}

}  // namespace

GlDriverPreload::GlDriverPreload() : loading_(std::async(std::launch::async, Load)) {}

GlDriverPreload::~GlDriverPreload() {
  Wait();
  // Closed in the reverse order of opening, the driver before the GL library.
  for (auto handle = loaded_->handles.rbegin(); handle != loaded_->handles.rend(); ++handle) {
    dlclose(*handle);
  }
}

const std::vector<std::string>& GlDriverPreload::Wait() {
  // A future gives its result only once, so it is kept for later calls.
  if (!loaded_) loaded_ = loading_.get();
  return loaded_->files;
}

GlDriverPreload::Loaded GlDriverPreload::Load() {
  Loaded loaded;
  void* gl = dlopen(kGlLibrary, kGlFlags);
  if (!gl) return loaded;
  const std::filesystem::path glPath = LoadedPath(gl);
  loaded.handles.push_back(gl);
  loaded.files.push_back(glPath.string());
  for (const std::filesystem::path& folder :
       DriverFolders(std::getenv("LIBGL_DRIVERS_PATH"), glPath)) {
    const std::filesystem::path driver = folder / kSoftwareDriver;
    std::error_code error;
    if (!std::filesystem::is_regular_file(driver, error)) continue;
    if (void* handle = dlopen(driver.c_str(), kDriverFlags)) {
      loaded.handles.push_back(handle);
      loaded.files.push_back(driver.string());
    }
    // The first folder that has the file ends the search, even if the file would not open.
    break;
  }
  return loaded;
}

std::vector<std::filesystem::path> GlDriverPreload::DriverFolders(
    const char* driversPath, const std::filesystem::path& glLibrary) {
  std::vector<std::filesystem::path> folders;
  std::string_view list = driversPath ? driversPath : "";
  while (!list.empty()) {
    const std::size_t end = list.find(':');
    const std::string_view folder = list.substr(0, end);
    // Empty items are passed over: "/a::/b" gives /a and /b.
    if (!folder.empty()) folders.emplace_back(folder);
    list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
  }
  if (folders.empty() && glLibrary.has_parent_path()) {
    folders.push_back(glLibrary.parent_path() / "dri");
  }
  return folders;
}

}  // namespace meteors
