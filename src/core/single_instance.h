#pragma once

#include "platform/runtime/engine.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/type_info.h"

namespace meteors {

enum class InstanceScope { Scene, Run };

// The part Singleton and PersistentSingleton share: one slot per component type and
// scope, filled by the first component of the type to be created (or found by Instance).
// The slot is never cleared; a destroyed instance leaves a handle that tests as empty.
template <class T, InstanceScope scope>
class SingleInstance : public Component {
 public:
  // The live instance; otherwise the first active one in the loaded scenes; otherwise a
  // new object named after the type, carrying a component with construction defaults.
  static T& Instance() {
    if (T* live = instance.Get()) return *live;
    World& world = Engine::Current().GetWorld();
    T* found = world.FindFirstComponent<T>();
    if (!found) {
      GameObject& object = world.CreateObject(TypeRegistry::Of<T>().name);
      found = object.AddComponent<T>();
    }
    instance = found;
    return *found;
  }

  // As Instance, but makes nothing: nullptr where the loaded scenes hold none (a scene
  // that goes without the feature).
  static T* Present() {
    if (T* live = instance.Get()) return live;
    T* found = Engine::Current().GetWorld().FindFirstComponent<T>();
    if (found) instance = found;
    return found;
  }

  // Subclasses that override this call it first and then go on with their own work,
  // even when it has just scheduled a duplicate for destruction.
  void OnCreate() override {
    T* self = static_cast<T*>(this);
    // Instance may have found this component before its creation step ran; it keeps
    // the slot rather than destroying itself.
    if (instance && instance.Get() != self) {
      Object().GetWorld()->Destroy(Object());
      return;
    }
    instance = self;
    if constexpr (scope == InstanceScope::Run) Object().GetWorld()->SurviveSceneLoads(Object());
  }

 private:
  static inline Ref<T> instance;
};

}  // namespace meteors
