/*
 * Binds one spawn entry's fields to their data names, requiring a pickup template and limiting the
 * chance's range.
 */
#include "pickups/power_up.h"

#include "platform/data/data_limits.h"

namespace meteors {

void PowerUp::Describe(RecordBuilder<PowerUp>& record) {
  record.Field<&PowerUp::powerUp>("powerUp")
      .Required()
      .Field<&PowerUp::spawnChance>("spawnChance")
      .Within(-DataLimits::kChance, DataLimits::kChance)
      .Field<&PowerUp::canSpawn>("canSpawn");
}

}  // namespace meteors
