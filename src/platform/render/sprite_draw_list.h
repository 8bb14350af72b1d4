#pragma once

#include <vector>

namespace meteors {

class SpriteRenderer;
class World;

// The sprites a frame draws, back to front: enabled renderers with a sprite, on objects
// active in the hierarchy and shown (see World::IsShown), sorted by sortingOrder; equal
// orders stay in hierarchy order (the search order of the world), then component order on
// one object.
class SpriteDrawList {
 public:
  static void Collect(const World& world, std::vector<const SpriteRenderer*>& out);
};

}  // namespace meteors
