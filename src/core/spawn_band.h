#pragma once

namespace meteors {

class World;

// The x range in which a spawner drops things: the main camera's view, inset by the same
// amount from each side.
struct SpawnBand {
  float min = 0;
  float max = 0;

  static SpawnBand OfMainView(const World& world, float inset);
};

}  // namespace meteors
