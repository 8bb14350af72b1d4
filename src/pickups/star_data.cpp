/*
 * Describes a star's data fields and carries out the two effects of its collection, the sound and
 * the burst, which StarColliderController calls for.
 */
#include "pickups/star_data.h"

#include "core/game_pool_object_utility.h"
#include "platform/data/data_limits.h"
#include "progress/audio_manager.h"

namespace meteors {

namespace {

const TypeRegistration<StarData> registration;

}  // namespace

void StarData::Describe(TypeBuilder<StarData>& type) {
  // Only explosion is marked required, and CreateExplosion passes it on without a null check.
  type.Field<&StarData::rewardValue>("rewardValue")
      .Within(-DataLimits::kAmount, DataLimits::kAmount)
      .Field<&StarData::speed>("speed")
      .Within(-DataLimits::kSpeed, DataLimits::kSpeed)
      .Field<&StarData::spawnChance>("spawnChance")
      .Within(-DataLimits::kChance, DataLimits::kChance)
      .Field<&StarData::collectSound>("collectSound")
      .Field<&StarData::explosion>("explosion")
      .Required()
      .Operation<&StarData::PlayCollectSound>("PlayCollectSound")
      .Operation<&StarData::CreateExplosion>("CreateExplosion");
}

// The AudioManager plays the clip, not the star, so the star can go back to its pool straight
// after the call.
void StarData::PlayCollectSound() { AudioManager::Instance(GetWorld()).PlayOneShot(collectSound); }

void StarData::CreateExplosion() {
  GamePoolObjectUtility::Instantiate(GetWorld(), explosion, GetTransform().Position(), 0);
}

}  // namespace meteors
