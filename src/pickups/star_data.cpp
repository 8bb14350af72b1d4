#include "pickups/star_data.h"

#include "core/game_pool_object_utility.h"
#include "platform/audio/sound_player.h"
#include "progress/audio_manager.h"

namespace meteors {

namespace {

const TypeRegistration<StarData> registration;

constexpr float kFullVolume = 1.0f;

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

void StarData::PlayCollectSound() {
  // An AudioManager without a player (a bare test world) leaves the star silent.
  if (auto* player = AudioManager::Instance().GetComponent<SoundPlayer>()) {
    player->PlayOneShot(&collectSound, kFullVolume);
  }
}

void StarData::CreateExplosion() {
  GamePoolObjectUtility::Instantiate(explosion, GetTransform().Position(), 0);
}

}  // namespace meteors
