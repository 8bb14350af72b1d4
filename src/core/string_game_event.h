/*
 * Declares an event that hands its listeners a string.
 */
#pragma once

#include <string>

#include "core/event_asset.h"
#include "platform/data/type_builder.h"

namespace meteors {

// Only declared, because the listener's header includes this one.
class StringGameEventListener;

// A signal carrying one text.
class StringGameEvent : public EventAsset<StringGameEventListener, std::string> {
 public:
  static void Describe(TypeBuilder<StringGameEvent>& type);
};

extern template class EventAsset<StringGameEventListener, std::string>;

}  // namespace meteors
