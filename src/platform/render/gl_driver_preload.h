#pragma once

#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

namespace meteors {

// The system's GL library and Mesa's software driver, loaded on a thread of their own
// while SDL starts its video, which takes about as long: SDL's renderer then finds them
// loaded rather than loading them itself once the window is open (the driver and the
// compiler it links take some 30 ms to load). On a system whose drivers share one file, as
// Debian's do, the software driver is every driver. A file that is not there is skipped and
// the renderer loads what it needs as before. The preload's end lets go of its hold on
// them: by then the renderer holds its own, and lets go of it when it closes, as it would
// have without the preload.
class GlDriverPreload {
 public:
  static constexpr const char* kGlLibrary = "libGL.so.1";
  static constexpr const char* kSoftwareDriver = "swrast_dri.so";

  GlDriverPreload();
  // Waits for the loading, then lets go of what it loaded.
  ~GlDriverPreload();
  GlDriverPreload(const GlDriverPreload&) = delete;
  GlDriverPreload& operator=(const GlDriverPreload&) = delete;

  // Waits for the loading; the files loaded, in order.
  const std::vector<std::string>& Wait();

  // Where Mesa looks for its drivers: the folders of `driversPath` (LIBGL_DRIVERS_PATH, a
  // list separated by ':') when it names any, else the folder "dri" beside `glLibrary`.
  static std::vector<std::filesystem::path> DriverFolders(const char* driversPath,
                                                          const std::filesystem::path& glLibrary);

 private:
  struct Loaded {
    std::vector<std::string> files;
    std::vector<void*> handles;
  };
  static Loaded Load();

  std::future<Loaded> loading_;
  std::optional<Loaded> loaded_;
};

}  // namespace meteors
