#pragma once

#include "core/event_asset.h"
#include "platform/data/type_builder.h"

namespace meteors {

class IntGameEventListener;

// A signal carrying one whole number.
class IntGameEvent : public EventAsset<IntGameEventListener, int> {
 public:
  static void Describe(TypeBuilder<IntGameEvent>& type);
};

extern template class EventAsset<IntGameEventListener, int>;

}  // namespace meteors
