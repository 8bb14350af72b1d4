#pragma once

#include "platform/services/push_messaging.h"

namespace meteors {

// A desktop has no push service: the check reports NotSupported and nothing ever
// arrives. The game does not get this far on a desktop (it is not a mobile platform);
// this keeps the service whole wherever it is built.
class DesktopPushPlatform : public PushMessaging::Platform {
 public:
  PushMessaging::DependencyStatus CheckAndFixDependencies() override {
    return PushMessaging::DependencyStatus::NotSupported;
  }
  void Start(PushMessaging&) override {}
};

}  // namespace meteors
