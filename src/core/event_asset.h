#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/data/data_asset.h"

namespace meteors {

// What the five event assets share: a list of listener components, in the order they
// were enabled, and Raise, which calls them from the last registered to the first.
// Each concrete event instantiates this once, in its own source file, where its listener
// type is complete.
template <class Listener, class... Args>
class EventAsset : public DataAsset {
 public:
  void Raise(Args... args);
  // A listener enabled twice without a disable in between is listed twice.
  void RegisterListener(Listener* listener) { listeners.push_back(listener); }
  // Removes the first occurrence only; a listener that is not listed changes nothing.
  void UnregisterListener(Listener* listener);

  const std::vector<Listener*>& Listeners() const { return listeners; }

 private:
  std::vector<Listener*> listeners;
};

template <class Listener, class... Args>
void EventAsset<Listener, Args...>::Raise(Args... args) {
  for (auto i = static_cast<std::ptrdiff_t>(listeners.size()) - 1; i >= 0; --i) {
    // A response may unregister listeners besides its own; the walk then goes on with
    // the last index that still exists rather than reading past the end.
    if (listeners.empty()) return;
    i = std::min(i, static_cast<std::ptrdiff_t>(listeners.size()) - 1);
    listeners[static_cast<std::size_t>(i)]->OnEventRaised(args...);
  }
}

template <class Listener, class... Args>
void EventAsset<Listener, Args...>::UnregisterListener(Listener* listener) {
  const auto it = std::find(listeners.begin(), listeners.end(), listener);
  if (it != listeners.end()) listeners.erase(it);
}

}  // namespace meteors
