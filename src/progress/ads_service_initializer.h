#pragma once

#include "core/singleton.h"

namespace meteors {

// Starts the advertising service before any rewarded video is asked for. Placed in the
// scenes that can ask for one; the service keeps its own started flag, so only the first
// copy of the run starts it.
class AdsServiceInitializer : public Singleton<AdsServiceInitializer> {
 public:
  void OnCreate() override;
};

}  // namespace meteors
