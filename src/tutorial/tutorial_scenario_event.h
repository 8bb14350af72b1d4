#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace meteors {

// A handler list: the runner and the screen's helpers listen, the scenario objects fire.
// Handlers run in the order they were added; one that adds or removes handlers while the
// event fires changes the list from the next firing on.
template <class... Args>
class ScenarioEventOf {
 public:
  using TutorialScenarioHandler = std::function<void(Args...)>;

  // `owner` names the handler for Remove; an owner may add one handler.
  void Add(const void* owner, TutorialScenarioHandler handler) {
    Remove(owner);
    handlers_.push_back({owner, std::move(handler)});
  }
  void Remove(const void* owner) {
    std::erase_if(handlers_, [owner](const Entry& entry) { return entry.owner == owner; });
  }
  // Calls every handler; nothing happens without one.
  void Invoke(Args... arguments) {
    // A handler may unsubscribe (the runner's scene unloading): walk a copy.
    firing_ = handlers_;
    for (const Entry& entry : firing_) entry.handler(arguments...);
    firing_.clear();
  }
  bool Empty() const { return handlers_.empty(); }

 private:
  struct Entry {
    const void* owner;
    TutorialScenarioHandler handler;
  };

  std::vector<Entry> handlers_;
  std::vector<Entry> firing_;
};

// The runner's two events, without arguments.
using TutorialScenarioEvent = ScenarioEventOf<>;

}  // namespace meteors
