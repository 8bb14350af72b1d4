/*
 * Turns a meteor's level into its health, power, size and score, and passes its solidity on to the
 * touch and shape controllers. InitializeMeteor is the single path for this, whether a caller
 * supplies the values or OnStart feeds back those set in data. ManageHealth later lowers
 * MeteorHealth in place, so a reused meteor regains full health only by being initialized again.
 */
#include "meteors/meteor_data.h"

#include "meteors/meteor_touch_controller.h"
#include "platform/data/data_limits.h"
#include "progress/audio_manager.h"

namespace meteors {

namespace {

const TypeRegistration<MeteorData> registration;

// Local scale by level: Small, Medium, Large.
constexpr std::array<float, 3> kScaleByLevel{0.18f, 0.25f, 0.32f};
constexpr int kScorePerLevel = 10;
constexpr float kFullVolume = 1.0f;

}  // namespace

void MeteorData::Describe(TypeBuilder<MeteorData>& type) {
  type.Field<&MeteorData::meteorLevel>("meteorLevel")
      .Field<&MeteorData::meteorSpeed>("meteorSpeed")
      .Within(-DataLimits::kSpeed, DataLimits::kSpeed)
      .Field<&MeteorData::isSolidMeteor>("isSolidMeteor")
      .Field<&MeteorData::meteorShaper>("meteorShaper")
      .Required()
      .Requires<MeteorTouchController>()
      .Field<&MeteorData::breakSound>("breakSound")
      .Field<&MeteorData::throwSound>("throwSound")
      .Field<&MeteorData::forceInitialize>("forceInitialize")
      .Field<&MeteorData::MeteorHealth>("MeteorHealth")
      .Within(-DataLimits::kAmount, DataLimits::kAmount)
      .Field<&MeteorData::MeteorPower>("MeteorPower")
      .Within(-DataLimits::kAmount, DataLimits::kAmount)
      .Field<&MeteorData::ScoreValue>("ScoreValue")
      .Within(-DataLimits::kAmount, DataLimits::kAmount)
      .Operation<&MeteorData::PlayBreakSound>("PlayBreakSound")
      .Operation<&MeteorData::PlayThrowSound>("PlayThrowSound");
}

void MeteorData::OnStart() {
  mainAudioSource = AudioManager::Instance(GetWorld()).GetComponent<SoundPlayer>();
  if (forceInitialize) InitializeMeteor(meteorLevel, meteorSpeed, isSolidMeteor);
}

// The three inputs are stored first because the setters below take no arguments and read the
// fields.
void MeteorData::InitializeMeteor(MeteorLevel level, float speed, bool isSolid) {
  meteorLevel = level;
  meteorSpeed = speed;
  isSolidMeteor = isSolid;
  SetMeteorHealth();
  SetMeteorPower();
  SetMeteorSize();
  SetScoreValue();
  InitializeSolidMeteor();
  meteorShaper->UpdateShape(isSolidMeteor);
}

// Guards the index into kScaleByLevel, since an enum variable can hold a number outside its named
// values.
bool MeteorData::HasKnownLevel() const {
  const int level = static_cast<int>(meteorLevel);
  return level >= 0 && level < static_cast<int>(kScaleByLevel.size());
}

// Each of the next four leaves its value alone for a level outside Small..Large.
void MeteorData::SetMeteorHealth() {
  // Small 1, Medium 2, Large 3, the same numbers as for power: a thrown Large breaks any undamaged
  // meteor in one hit, while a Small leaves a Large at 2, cracked.
  if (HasKnownLevel()) MeteorHealth = static_cast<int>(meteorLevel) + 1;
}

void MeteorData::SetMeteorPower() {
  if (HasKnownLevel()) MeteorPower = static_cast<int>(meteorLevel) + 1;
}

void MeteorData::SetMeteorSize() {
  if (!HasKnownLevel()) return;
  const float s = kScaleByLevel[static_cast<std::size_t>(meteorLevel)];
  // The death handler sizes the pieces from this scale times 3, so a Medium meteor's pieces get
  // 0.25 * 3 = 0.75.
  GetTransform().SetLocalScale({s, s, 0});
}

void MeteorData::SetScoreValue() {
  // Small 10 * 0 + 10 = 10, Medium 20, Large 30.
  if (HasKnownLevel()) ScoreValue = kScorePerLevel * static_cast<int>(meteorLevel) + kScorePerLevel;
}

void MeteorData::InitializeSolidMeteor() {
  // Set in both directions, so a pooled meteor that was solid before can be touched again.
  GetComponent<MeteorTouchController>()->SetEnabled(!isSolidMeteor);
}

// ManageHealth calls this after the death handler has put the meteor away; the player belongs to
// the AudioManager's object, not to the meteor.
void MeteorData::PlayBreakSound() {
  // Without the AudioManager's player (a bare test world, a development scene) the
  // meteor stays silent.
  if (mainAudioSource) mainAudioSource->PlayOneShot(&breakSound, kFullVolume);
}

void MeteorData::PlayThrowSound() {
  if (mainAudioSource) mainAudioSource->PlayOneShot(&throwSound, kFullVolume);
}

}  // namespace meteors
