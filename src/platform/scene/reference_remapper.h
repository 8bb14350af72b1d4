#pragma once

#include <utility>
#include <vector>

namespace meteors {

class Component;
class GameObject;

// Re-points references after a tree was copied: a reference to an object or component
// inside the original now names its twin in the copy; anything else is left alone.
class ReferenceRemapper {
 public:
  void Add(const GameObject* original, GameObject* copy) { objects_.emplace_back(original, copy); }
  void Add(const Component* original, Component* copy) { components_.emplace_back(original, copy); }

  // Forgets every pair and keeps the memory, for the next copy.
  void Clear() {
    objects_.clear();
    components_.clear();
  }

  GameObject* Map(GameObject* object) const;
  Component* Map(Component* component) const;

 private:
  std::vector<std::pair<const GameObject*, GameObject*>> objects_;
  std::vector<std::pair<const Component*, Component*>> components_;
};

}  // namespace meteors
