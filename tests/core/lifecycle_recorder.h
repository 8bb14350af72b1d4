#pragma once

#include <string>

#include "core/call_log.h"
#include "platform/scene/component.h"

namespace meteors::testing {

// Logs every lifecycle handler it receives as "label:Handler". Copies made from a
// template share the log and the label.
class LifecycleRecorder : public Component {
 public:
  CallLog* log = nullptr;
  std::string label = "recorder";

  void OnCreate() override { Record("Create"); }
  void OnEnable() override { Record("Enable"); }
  void OnDisable() override { Record("Disable"); }
  void OnStart() override { Record("Start"); }
  void OnDestroy() override { Record("Destroy"); }

 private:
  void Record(const std::string& what) {
    if (log) log->Add(label, what);
  }
};

}  // namespace meteors::testing
