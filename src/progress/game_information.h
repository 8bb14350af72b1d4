#pragma once

#include <string>
#include <string_view>

#include "core/integer_variable.h"
#include "core/persistent_singleton.h"
#include "platform/data/type_builder.h"

namespace meteors {

class SettingsStore;

// The game's saved progress, and its only reader and writer: best score, star balance,
// chosen theme and meteor skin, unlocked shop items and whether the player was asked about
// the tutorial. Each value is written to the stored settings the moment it changes; during
// play the shared variables hold the truth.
//
// Unlock flags are keyed by the shop item's own name, which is also the value stored
// under "Current Theme" or "Current Meteor" once the item is chosen. The names come from
// data, not from here: the themes are the nine of the ground base's world list ("City
// Theme", "Western Theme"... "Holiday Theme"), the meteor skins those of the meteor
// templates' skin lists ("Asteroid Meteor", "Fire Meteor", "Ice Meteor"...). Only the first-start
// choices, "City Theme" and "Asteroid Meteor", are known to the code: they are always
// unlocked.
class GameInformation : public PersistentSingleton<GameInformation> {
 public:
  static constexpr std::string_view kHighscoreKey = "Highscore";
  static constexpr std::string_view kStarsKey = "Stars";
  static constexpr std::string_view kTutorialCheckKey = "Tutorial Check";
  static constexpr std::string_view kCurrentThemeKey = "Current Theme";
  static constexpr std::string_view kCurrentMeteorKey = "Current Meteor";
  static constexpr std::string_view kDefaultTheme = "City Theme";
  static constexpr std::string_view kDefaultMeteor = "Asteroid Meteor";

  // The shared variables, linked in data. Made on demand without them, the component has
  // nothing to load into and leaves them out.
  IntegerVariable* currentScoreValue = nullptr;
  IntegerVariable* highScoreValue = nullptr;
  IntegerVariable* totalStars = nullptr;

  // Prepares missing entries and loads best score and stars, every time, a copy that
  // removes itself included: a copy met in a later scene reloads what was just written.
  void OnCreate() override;

  // Stores the current score as the best when it beats the stored one; the stored best
  // never goes down.
  void SaveHighScore();
  void SaveTotalStars();
  void SaveCurrentTheme(std::string_view themeName);
  // "" when nothing is stored.
  std::string LoadCurrentTheme() const;
  void SaveCurrentMeteor(std::string_view meteorName);
  std::string LoadCurrentMeteor() const;
  void SaveUnlockedItem(std::string_view itemName);
  // A purchase: the item's unlock flag and the lowered balance, stored in one commit so
  // that a crash keeps both or neither; the balance variable takes `stars` only once they
  // are stored. False when the store refused them: nothing changed.
  bool SavePurchase(std::string_view itemName, int stars);
  // Only a stored 1 unlocks; a missing key or any other value is locked.
  bool IsItemUnlocked(std::string_view itemName) const;
  bool GetTutorialCheckStatus() const;
  void SetTutorialCheck(int value);

  static void Describe(TypeBuilder<GameInformation>& type);

 private:
  SettingsStore& Settings() const;
  void InitializeDefaultData();
  void LoadGameData();
  void LoadHighScore();
  void LoadTotalStars();
};

}  // namespace meteors
