#pragma once

#include "core/event_asset.h"
#include "platform/data/type_builder.h"

namespace meteors {

class GameEventListener;

// A signal without arguments, raised from response lists and controls wired in data.
class GameEvent : public EventAsset<GameEventListener> {
 public:
  static void Describe(TypeBuilder<GameEvent>& type);
};

extern template class EventAsset<GameEventListener>;

}  // namespace meteors
