/*
 * Binds a spawn entry's fields to their data names; only the template is required.
 */
#include "pickups/power_up.h"

namespace meteors {

void PowerUp::Describe(RecordBuilder<PowerUp>& record) {
  record.Field<&PowerUp::powerUp>("powerUp")
      .Required()
      .Field<&PowerUp::spawnChance>("spawnChance")
      .Field<&PowerUp::canSpawn>("canSpawn");
}

}  // namespace meteors
