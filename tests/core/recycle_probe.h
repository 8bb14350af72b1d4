#pragma once

#include <string>
#include <vector>

#include "core/i_recycle.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace meteors::testing {

// A recyclable component that logs "label:Handler@x" for its enabling and recycling
// calls, x being its object's world x at that moment. Without a log it only counts.
class RecycleProbe : public Component, public IRecycle {
 public:
  static inline std::vector<std::string>* log = nullptr;
  std::string label = "probe";
  int restarts = 0;
  int shutdowns = 0;

  void OnEnable() override { Record("Enable"); }
  void OnDisable() override { Record("Disable"); }
  void Restart() override {
    ++restarts;
    Record("Restart");
  }
  void Shutdown() override {
    ++shutdowns;
    Record("Shutdown");
  }

 private:
  void Record(const char* what) {
    if (log) {
      log->push_back(label + ":" + what + "@" +
                     std::to_string(static_cast<int>(GetTransform().Position().x)));
    }
  }
};

}  // namespace meteors::testing
