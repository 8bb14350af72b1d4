#pragma once

#include "core/single_instance.h"

namespace meteors {

// One instance for the whole run: the first copy created survives scene loads, and the
// copies that later scenes bring remove their own scene objects when created.
template <class T>
class PersistentSingleton : public SingleInstance<T, InstanceScope::Run> {};

}  // namespace meteors
