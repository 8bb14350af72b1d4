/*
 * Declares an event whose listeners receive a pointer to a StringVariable.
 */
#pragma once

#include "core/event_asset.h"
#include "core/string_variable.h"
#include "platform/data/type_builder.h"

namespace meteors {

// Only declared, because the listener's header includes this one.
class ScriptableStringGameEventListener;

// A signal carrying a shared text asset.
class ScriptableStringGameEvent
    : public EventAsset<ScriptableStringGameEventListener, StringVariable*> {
 public:
  static void Describe(TypeBuilder<ScriptableStringGameEvent>& type);
};

extern template class EventAsset<ScriptableStringGameEventListener, StringVariable*>;

}  // namespace meteors
