/*
 * Looks a pointer up by linear search through the recorded pairs and returns its copy, or the same
 * pointer when no pair matches.
 */
#include "platform/scene/reference_remapper.h"

namespace meteors {

GameObject* ReferenceRemapper::Map(GameObject* object) const {
  for (const auto& [original, copy] : objects_) {
    if (original == object) return copy;
  }
  return object;
}

Component* ReferenceRemapper::Map(Component* component) const {
  for (const auto& [original, copy] : components_) {
    if (original == component) return copy;
  }
  return component;
}

}  // namespace meteors
