#pragma once

#include <array>
#include <string_view>

#include "meteors/meteor_shape_controller.h"
#include "platform/audio/sound_clip.h"
#include "platform/audio/sound_player.h"
#include "platform/data/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace meteors {

// The record every meteor carries: size level, falling speed and solidity, and the
// health, power and score value that follow from the level. The spawner fills it at each
// spawn (pooled meteors included); a meteor placed in a scene fills it itself when
// `forceInitialize` is set.
class MeteorData : public Component {
 public:
  enum class MeteorLevel { Small = 0, Medium = 1, Large = 2 };

  MeteorLevel meteorLevel = MeteorLevel::Small;
  // World units per second; the spin rate follows from it too.
  float meteorSpeed = 0;
  // A solid meteor cannot be touched or thrown.
  bool isSolidMeteor = false;
  Ref<MeteorShapeController> meteorShaper;
  // Played when the meteor takes damage or breaks on contact.
  SoundClip breakSound;
  SoundClip throwSound;
  bool forceInitialize = false;
  // The AudioManager's player, found before the first frame.
  Ref<SoundPlayer> mainAudioSource;
  int MeteorHealth = 0;
  // What the other meteor loses when a thrown meteor and another one collide.
  int MeteorPower = 0;
  int ScoreValue = 0;

  MeteorLevel Level() const { return meteorLevel; }
  void SetLevel(MeteorLevel level) { meteorLevel = level; }
  float MeteorSpeed() const { return meteorSpeed; }
  void SetMeteorSpeed(float speed) { meteorSpeed = speed; }
  bool IsSolidMeteor() const { return isSolidMeteor; }
  void SetIsSolidMeteor(bool isSolid) { isSolidMeteor = isSolid; }

  void OnStart() override;

  // Overwrites the whole record, size, touchability and look included, so that nothing
  // of a pooled meteor's earlier life survives.
  void InitializeMeteor(MeteorLevel level, float speed, bool isSolid);
  void PlayBreakSound();
  void PlayThrowSound();

  static void Describe(TypeBuilder<MeteorData>& type);

 private:
  void SetMeteorHealth();
  void SetMeteorPower();
  void SetMeteorSize();
  void SetScoreValue();
  void InitializeSolidMeteor();
  bool HasKnownLevel() const;
};

template <>
struct EnumNames<MeteorData::MeteorLevel> {
  static constexpr std::array<std::string_view, 3> names{"Small", "Medium", "Large"};
};

}  // namespace meteors
