#pragma once

#include "core/single_instance.h"

namespace meteors {

// One instance per scene: a manager of the level or the shop. It dies with its scene;
// the next scene's copy takes the slot when it is created.
//   class MeteorsManager : public Singleton<MeteorsManager> { ... };
template <class T>
class Singleton : public SingleInstance<T, InstanceScope::Scene> {};

}  // namespace meteors
