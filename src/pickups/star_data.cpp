#include "pickups/star_data.h"

#include "core/game_pool_object_utility.h"
#include "progress/audio_manager.h"

namespace meteors {

namespace {

const TypeRegistration<StarData> registration;

}  // namespace

void StarData::Describe(TypeBuilder<StarData>& type) {
  type.Field<&StarData::rewardValue>("rewardValue")
      .Field<&StarData::speed>("speed")
      .Field<&StarData::spawnChance>("spawnChance")
      .Field<&StarData::collectSound>("collectSound")
      .Field<&StarData::explosion>("explosion")
      .Required()
      .Operation<&StarData::PlayCollectSound>("PlayCollectSound")
      .Operation<&StarData::CreateExplosion>("CreateExplosion");
}

void StarData::PlayCollectSound() { AudioManager::Instance(GetWorld()).PlayOneShot(collectSound); }

void StarData::CreateExplosion() {
  GamePoolObjectUtility::Instantiate(GetWorld(), explosion, GetTransform().Position(), 0);
}

}  // namespace meteors
