#pragma once

#include "platform/audio/sound_clip.h"
#include "platform/data/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/template.h"

namespace meteors {

// The record every star template carries: what collecting it is worth, how fast the
// plain fall moves it, how likely the spawner is to let it through, and what it sounds
// and looks like when collected. All five are set per template in the data.
class StarData : public Component {
 public:
  int rewardValue = 0;
  // World units per second of the plain fall.
  float speed = 0;
  // Percent, tested against each spawn attempt that picks this template.
  float spawnChance = 0;
  SoundClip collectSound;
  // Made through the pool where the star is collected.
  const Template* explosion = nullptr;

  int RewardValue() const { return rewardValue; }
  void SetRewardValue(int value) { rewardValue = value; }
  float Speed() const { return speed; }
  void SetSpeed(float value) { speed = value; }
  float SpawnChance() const { return spawnChance; }
  void SetSpawnChance(float value) { spawnChance = value; }

  // Once, at full volume, on the AudioManager's sound player.
  void PlayCollectSound();
  // At the star's position, unrotated.
  void CreateExplosion();

  static void Describe(TypeBuilder<StarData>& type);
};

}  // namespace meteors
