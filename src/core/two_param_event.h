#pragma once

#include "core/event_asset.h"
#include "platform/data/type_builder.h"

namespace meteors {

class TwoParamGameEventListener;

// A signal carrying a flag and a whole number.
class TwoParamEvent : public EventAsset<TwoParamGameEventListener, bool, int> {
 public:
  static void Describe(TypeBuilder<TwoParamEvent>& type);
};

extern template class EventAsset<TwoParamGameEventListener, bool, int>;

}  // namespace meteors
