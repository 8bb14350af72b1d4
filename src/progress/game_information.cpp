/*
 * Moves the player's progress between the settings store and the shared variables. Creation first
 * fills in missing entries, then loads the best score and stars into their variables. After that
 * the save methods write to the store when called, while theme, meteor, unlock flags and the
 * tutorial answer are read from the store directly.
 */
#include "progress/game_information.h"

#include <array>

#include "platform/services/platform_services.h"
#include "platform/storage/settings_store.h"

namespace meteors {

namespace {

const TypeRegistration<GameInformation> registration;

constexpr int kUnlocked = 1;
constexpr int kTutorialAsked = 1;

}  // namespace

SettingsStore& GameInformation::Settings() const { return GetServices().GetSettings(); }

void GameInformation::Describe(TypeBuilder<GameInformation>& type) {
  // Every scene holds one through the PersistentManagers template: one made on demand
  // would have none of its variables.
  type.Field<&GameInformation::currentScoreValue>("currentScoreValue")
      .Required()
      .Field<&GameInformation::highScoreValue>("highScoreValue")
      .Required()
      .Field<&GameInformation::totalStars>("totalStars")
      .Required()
      .Operation<&GameInformation::SaveHighScore>("SaveHighScore")
      .Operation<&GameInformation::SaveTotalStars>("SaveTotalStars")
      .Operation<&GameInformation::SaveCurrentTheme>("SaveCurrentTheme")
      .Operation<&GameInformation::SaveCurrentMeteor>("SaveCurrentMeteor")
      .Operation<&GameInformation::SaveUnlockedItem>("SaveUnlockedItem")
      .Operation<&GameInformation::SetTutorialCheck>("SetTutorialCheck");
}

void GameInformation::OnCreate() {
  PersistentSingleton::OnCreate();
  // Defaults go in before loading, so the load finds an entry for both numbers even on a first
  // start.
  InitializeDefaultData();
  LoadGameData();
}

void GameInformation::InitializeDefaultData() {
  SettingsStore& store = Settings();
  // Only missing keys are written, so progress from earlier runs is kept.
  if (!store.HasKey(kTutorialCheckKey)) store.SetInt(kTutorialCheckKey, 0);
  if (!store.HasKey(kStarsKey)) store.SetInt(kStarsKey, 0);
  if (!store.HasKey(kHighscoreKey)) store.SetInt(kHighscoreKey, 0);
  // The first-start choices are unlocked whatever the store held.
  if (!IsItemUnlocked(kDefaultTheme)) SaveUnlockedItem(kDefaultTheme);
  if (!IsItemUnlocked(kDefaultMeteor)) SaveUnlockedItem(kDefaultMeteor);
  if (!store.HasKey(kCurrentThemeKey)) SaveCurrentTheme(kDefaultTheme);
  if (!store.HasKey(kCurrentMeteorKey)) SaveCurrentMeteor(kDefaultMeteor);
}

void GameInformation::LoadGameData() {
  LoadHighScore();
  LoadTotalStars();
}

void GameInformation::LoadHighScore() {
  if (highScoreValue) highScoreValue->SetIntegerValue(Settings().GetInt(kHighscoreKey));
}

void GameInformation::LoadTotalStars() {
  if (totalStars) totalStars->SetIntegerValue(Settings().GetInt(kStarsKey));
}

void GameInformation::SaveHighScore() {
  // Unlike the loading methods, the saving ones need their variables linked: the pointer is used
  // without a test.
  const int score = currentScoreValue->IntegerValue();
  // Compared with the stored best, not with highScoreValue, which stays as it is. With 500 stored,
  // 450 writes nothing and 620 replaces it.
  if (Settings().GetInt(kHighscoreKey) < score) Settings().SetInt(kHighscoreKey, score);
}

// Written without a comparison, since a balance may go down as well as up.
void GameInformation::SaveTotalStars() { Settings().SetInt(kStarsKey, totalStars->IntegerValue()); }

void GameInformation::SaveCurrentTheme(std::string_view themeName) {
  Settings().SetString(kCurrentThemeKey, themeName);
}

std::string GameInformation::LoadCurrentTheme() const {
  return Settings().GetString(kCurrentThemeKey);
}

void GameInformation::SaveCurrentMeteor(std::string_view meteorName) {
  Settings().SetString(kCurrentMeteorKey, meteorName);
}

std::string GameInformation::LoadCurrentMeteor() const {
  return Settings().GetString(kCurrentMeteorKey);
}

void GameInformation::SaveUnlockedItem(std::string_view itemName) {
  Settings().SetInt(itemName, kUnlocked);
}

bool GameInformation::SavePurchase(std::string_view itemName, int stars) {
  // `stars` is the balance left, not the price: buying an item for 100 out of 300 passes 200.
  const std::array<SettingsStore::Entry, 2> purchase{{{itemName, kUnlocked}, {kStarsKey, stars}}};
  if (!Settings().SetAll(purchase)) return false;
  totalStars->SetIntegerValue(stars);
  return true;
}

bool GameInformation::IsItemUnlocked(std::string_view itemName) const {
  // A missing key reads as 0, locked like any value but 1.
  return Settings().GetInt(itemName) == kUnlocked;
}

bool GameInformation::GetTutorialCheckStatus() const {
  // Any stored value other than 1 counts as not asked yet.
  return Settings().GetInt(kTutorialCheckKey) == kTutorialAsked;
}

void GameInformation::SetTutorialCheck(int value) { Settings().SetInt(kTutorialCheckKey, value); }

}  // namespace meteors
