#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/phrase_table.h"

namespace meteors {

class SettingsStore;

// The game's languages and their phrases, and the language the player chose.
//
// Tables: every *.json file of the text folder is one language (see PhraseTable). The
// tables must name each language once, include "English" and "Arabic", and all hold the
// same phrase names: a phrase one table has and another lacks is a DataError naming the
// file that lacks it and the phrase, so no text ever shows blank for want of a translation.
//
// The chosen language lives in stored settings under kLanguageKey, as its name ("English",
// "Arabic"); the level and the tutorial read that entry themselves when they start.
//  - On a first start (nothing stored, or a name no table has) the service chooses from
//    the system locale, Arabic for an "ar" locale and English otherwise, and stores it
//    at once, so the entry is always one of the known names after construction.
//  - SetCurrentLanguage stores the new name at once (before it returns).
//  - Texts already on screen keep the language they were set in: each screen translates
//    its texts when it starts, which is when the game's screens build their labels.
//
// Meant for the main thread.
class Localization {
 public:
  static constexpr std::string_view kLanguageKey = "Language";
  static constexpr std::string_view kEnglish = "English";
  static constexpr std::string_view kArabic = "Arabic";

  // Reads the tables of `textFolder` (DataError on bad ones) and settles the current
  // language. `systemLocale` is a locale name such as SystemLocale::Name() gives.
  Localization(const std::filesystem::path& textFolder, SettingsStore& store,
               std::string_view systemLocale);
  // The current table is a pointer into the tables.
  Localization(const Localization&) = delete;
  Localization& operator=(const Localization&) = delete;

  // The language a first start picks for that locale.
  static std::string_view LanguageForLocale(std::string_view systemLocale);

  const std::string& CurrentLanguage() const { return current_->Language(); }
  // Switches to a language that has a table and stores its name. An unknown name is
  // refused with an error line in the log, and nothing changes.
  bool SetCurrentLanguage(std::string_view language);
  bool HasLanguage(std::string_view language) const;

  // The phrase in the current language. Phrase names are the game's own constants, so an
  // unknown one is a programming error: it is logged and the name itself is returned,
  // which shows on screen where a translation is missing.
  std::string Translate(std::string_view phrase) const;
  // The same in a named language, whichever is current; an unknown language or phrase is
  // logged and the phrase name returned.
  std::string TranslateIn(std::string_view language, std::string_view phrase) const;

 private:
  const PhraseTable* TableOf(std::string_view language) const;

  SettingsStore& store_;
  std::vector<PhraseTable> tables_;
  const PhraseTable* current_ = nullptr;
};

}  // namespace meteors
