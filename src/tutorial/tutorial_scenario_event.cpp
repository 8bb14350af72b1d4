#include "tutorial/tutorial_scenario_event.h"

#include <algorithm>

namespace meteors {

void TutorialScenarioEvent::Add(const void* owner, TutorialScenarioHandler handler) {
  Remove(owner);
  handlers_.push_back({owner, std::move(handler)});
}

void TutorialScenarioEvent::Remove(const void* owner) {
  std::erase_if(handlers_, [owner](const Entry& entry) { return entry.owner == owner; });
}

void TutorialScenarioEvent::Invoke() {
  // A handler may unsubscribe (the runner's scene unloading): walk a copy.
  firing_ = handlers_;
  for (const Entry& entry : firing_) entry.handler();
  firing_.clear();
}

}  // namespace meteors
