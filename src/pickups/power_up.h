#pragma once

#include "platform/data/type_builder.h"
#include "platform/scene/template.h"

namespace meteors {

// One entry of the power-up spawner's list; the pickup template's tag names the power-up.
struct PowerUp {
  const Template* powerUp = nullptr;
  // Percent, tested against each spawn attempt that picks this entry.
  float spawnChance = 0;
  // False once the entry has spawned in the current cycle.
  bool canSpawn = true;

  static void Describe(RecordBuilder<PowerUp>& record);
};

}  // namespace meteors
