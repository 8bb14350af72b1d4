#pragma once

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace meteors {

// A mount that only the calling thread, and the threads it starts, see: the thread first moves
// to a mount namespace of its own, so nothing of it shows outside the test and nothing
// outlives the process. Needs the right to mount (root).
class PrivateMount {
 public:
  // A tmpfs of `bytes` at `folder`, hiding what is there: a small disk to fill.
  static std::unique_ptr<PrivateMount> SmallDisk(const std::filesystem::path& folder,
                                                 std::size_t bytes, std::string& whyNot) {
    if (!EnterOwnNamespace(whyNot)) return nullptr;
    const std::string options = "size=" + std::to_string(bytes);
    if (mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      whyNot = "cannot mount a tmpfs: " + Reason();
      return nullptr;
    }
    return std::unique_ptr<PrivateMount>(new PrivateMount(folder));
  }

  // `folder` as it is, read-only: a read-only file system.
  static std::unique_ptr<PrivateMount> ReadOnlyView(const std::filesystem::path& folder,
                                                    std::string& whyNot) {
    if (!EnterOwnNamespace(whyNot)) return nullptr;
    if (mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) {
      whyNot = "cannot bind-mount: " + Reason();
      return nullptr;
    }
    std::unique_ptr<PrivateMount> view(new PrivateMount(folder));
    if (mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
      whyNot = "cannot make a mount read-only: " + Reason();
      return nullptr;
    }
    return view;
  }

  ~PrivateMount() { umount2(folder_.c_str(), MNT_DETACH); }
  PrivateMount(const PrivateMount&) = delete;
  PrivateMount& operator=(const PrivateMount&) = delete;

 private:
  explicit PrivateMount(std::filesystem::path folder) : folder_(std::move(folder)) {}

  static std::string Reason() { return std::strerror(errno); }

  static bool EnterOwnNamespace(std::string& whyNot) {
    thread_local bool entered = false;
    if (entered) return true;
    if (unshare(CLONE_NEWNS) != 0) {
      whyNot = "no mount namespace of its own: " + Reason();
      return false;
    }
    // Mounts made here must not spread back to the namespace the thread came from.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      whyNot = "cannot make the mounts private: " + Reason();
      return false;
    }
    entered = true;
    return true;
  }

  std::filesystem::path folder_;
};

}  // namespace meteors
