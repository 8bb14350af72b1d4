#pragma once

#include "platform/data/type_builder.h"
#include "platform/scene/component.h"

namespace meteors {

// What the five listener components share: while enabled, the listener is registered with
// its event asset, and each Raise of the event invokes its response list with the
// event's arguments. Self is the concrete listener.
template <class Self, class Event, class ResponseList, class... Args>
class EventListener : public Component {
 public:
  Event* gameEvent = nullptr;
  ResponseList response;

  void OnEventRaised(Args... args) { response.Invoke(args...); }

  // A listener added in code has no event until one is set; it registers at its next
  // enabling then.
  void OnEnable() override {
    if (gameEvent) gameEvent->RegisterListener(static_cast<Self*>(this));
  }
  void OnDisable() override {
    if (gameEvent) gameEvent->UnregisterListener(static_cast<Self*>(this));
  }

  static void Describe(TypeBuilder<Self>& type) {
    type.template Field<&Self::gameEvent>("gameEvent").template Field<&Self::response>("response");
  }
};

}  // namespace meteors
