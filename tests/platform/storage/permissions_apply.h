#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <initializer_list>

namespace meteors {

// While it lives, file permissions bind the calling thread, and the threads it starts, as they
// bind any user: root's overrides of them are out of the thread's effective capabilities. A
// test of a file that cannot be read, or of a folder that cannot be written, thus runs as root
// too.
class PermissionsApply {
 public:
  PermissionsApply() {
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
      lowered[capability / 32].effective &= ~(1u << (capability % 32));
    }
    lowered_ = syscall(SYS_capset, &header_, lowered) == 0;
  }
  ~PermissionsApply() {
    if (lowered_) syscall(SYS_capset, &header_, saved_);
  }
  PermissionsApply(const PermissionsApply&) = delete;
  PermissionsApply& operator=(const PermissionsApply&) = delete;

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool lowered_ = false;
};

}  // namespace meteors
