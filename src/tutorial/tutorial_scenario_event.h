#pragma once

#include <functional>
#include <vector>

namespace meteors {

// A handler list without arguments or results: the runner listens, the scenario objects
// fire. Handlers run in the order they were added; one that adds or removes handlers
// while the event fires changes the list from the next firing on.
class TutorialScenarioEvent {
 public:
  using TutorialScenarioHandler = std::function<void()>;

  // `owner` names the handler for Remove; an owner may add one handler.
  void Add(const void* owner, TutorialScenarioHandler handler);
  void Remove(const void* owner);
  // Calls every handler; nothing happens without one.
  void Invoke();
  bool Empty() const { return handlers_.empty(); }

 private:
  struct Entry {
    const void* owner;
    TutorialScenarioHandler handler;
  };

  std::vector<Entry> handlers_;
  std::vector<Entry> firing_;
};

}  // namespace meteors
