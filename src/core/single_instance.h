#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/type_info.h"
#include "platform/scene/world.h"

namespace meteors {

enum class InstanceScope { Scene, Run };

// The part Singleton and PersistentSingleton share: one slot per component type and
// scope, filled by the first component of the type to be created (or found by Instance).
// The slot is never cleared; a destroyed instance leaves a handle that tests as empty. An
// instance serves its own world only: another world's is no instance there, nor a
// duplicate.
template <class T, InstanceScope scope>
class SingleInstance : public Component {
 public:
  // The live instance of the world; otherwise the first active one in its loaded scenes;
  // otherwise a new object named after the type, carrying a component with construction
  // defaults.
  static T& Instance(World& world) {
    if (T* live = LiveIn(world)) return *live;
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
  static T* Present(const World& world) {
    if (T* live = LiveIn(world)) return live;
    T* found = world.FindFirstComponent<T>();
    if (found) instance = found;
    return found;
  }

  // Subclasses that override this call it first and then go on with their own work,
  // even when it has just scheduled a duplicate for destruction.
  void OnCreate() override {
    T* self = static_cast<T*>(this);
    // Instance may have found this component before its creation step ran; it keeps
    // the slot rather than destroying itself.
    if (T* live = LiveIn(*Object().GetWorld()); live && live != self) {
      Object().GetWorld()->Destroy(Object());
      return;
    }
    instance = self;
    if constexpr (scope == InstanceScope::Run) Object().GetWorld()->SurviveSceneLoads(Object());
  }

 private:
  static T* LiveIn(const World& world) {
    T* live = instance.Get();
    return live && live->Object().GetWorld() == &world ? live : nullptr;
  }

  static inline Ref<T> instance;
};

}  // namespace meteors
