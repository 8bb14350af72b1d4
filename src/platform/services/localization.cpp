/*
 * Loads the phrase tables, checks them against each other and answers lookups from them. The
 * constructor reads and checks all tables before choosing the current one from the stored setting
 * or, failing that, the system locale. From then on current_ points into tables_, which must not
 * change while this object lives. Bad tables stop construction with a DataError, while a bad name
 * in a later lookup is only logged.
 */
#include "platform/services/localization.h"

#include <algorithm>
#include <system_error>

#include "platform/base/log.h"
#include "platform/data/data_error.h"
#include "platform/services/system_locale.h"
#include "platform/storage/settings_store.h"

namespace meteors {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTableExtension = ".json";
constexpr std::string_view kRequiredLanguages[] = {Localization::kEnglish, Localization::kArabic};

// In file-name order, so that the first error shown is always the same one.
std::vector<PhraseTable> ReadTables(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    // The extension must match exactly, so "Text.JSON" is passed over; so are folders.
    if (entry.is_regular_file() && entry.path().extension() == kTableExtension) {
      files.push_back(entry.path());
    }
  }
  // A folder that cannot be opened ends the loop without an entry, and this test turns that into
  // an error instead of an empty list.
  if (error)
    throw DataError(folder.string() + ": cannot read the phrase tables: " + error.message());
  std::sort(files.begin(), files.end());
  std::vector<PhraseTable> tables;
  for (const fs::path& file : files) tables.push_back(PhraseTable::Read(file, file.string()));
  return tables;
}

// Guarantees that a language name leads to one table and that both required languages have one.
// Each table is compared with those before it, so if a.json and b.json both say "English", the
// error is reported against b.json and names a.json as the first. An empty folder passes the first
// loop and fails at the required languages.
void CheckLanguages(const std::vector<PhraseTable>& tables, const fs::path& folder) {
  for (std::size_t i = 0; i < tables.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (tables[i].Language() != tables[j].Language()) continue;
      throw DataError(tables[i].File() + ": language: \"" + tables[i].Language() +
                      "\" is already the language of " + tables[j].File());
    }
  }
  for (std::string_view required : kRequiredLanguages) {
    const bool found = std::any_of(tables.begin(), tables.end(), [&](const PhraseTable& table) {
      return table.Language() == required;
    });
    if (!found) {
      throw DataError(folder.string() + ": no phrase table has the language \"" +
                      std::string(required) + "\"");
    }
  }
}

// Checks each pair in both directions, since a one-way check would miss extra names: if A has x
// and y and B only x, the gap shows when B is the table and A the other. Comparing a table with
// itself finds nothing missing.
void CheckSamePhrases(const std::vector<PhraseTable>& tables) {
  for (const PhraseTable& table : tables) {
    for (const PhraseTable& other : tables) {
      for (const auto& [name, text] : other.Phrases()) {
        if (table.Find(name)) continue;
        throw DataError(table.File() + ": phrases: missing the phrase \"" + name + "\" that " +
                        other.File() + " has");
      }
    }
  }
}

}  // namespace

Localization::Localization(const fs::path& textFolder, SettingsStore& store,
                           std::string_view systemLocale)
    : store_(store), tables_(ReadTables(textFolder)) {
  // The checks come before any lookup because the choice below relies on them.
  CheckLanguages(tables_, textFolder);
  CheckSamePhrases(tables_);
  current_ = TableOf(store_.GetString(kLanguageKey));
  if (!current_) {
    // A first start, or an entry edited by hand: the entry must hold a language the
    // game knows, because the level tells English from every other value.
    current_ = TableOf(LanguageForLocale(systemLocale));
    store_.SetString(kLanguageKey, current_->Language());
  }
}

std::string_view Localization::LanguageForLocale(std::string_view systemLocale) {
  return SystemLocale::IsArabic(systemLocale) ? kArabic : kEnglish;
}

bool Localization::SetCurrentLanguage(std::string_view language) {
  // Looked up first, so an unknown name leaves both current_ and the stored entry as they were.
  const PhraseTable* table = TableOf(language);
  if (!table) {
    Log::Error("no phrase table for the language \"" + std::string(language) +
               "\"; the language stays " + current_->Language());
    return false;
  }
  current_ = table;
  store_.SetString(kLanguageKey, current_->Language());
  return true;
}

bool Localization::HasLanguage(std::string_view language) const {
  return TableOf(language) != nullptr;
}

std::string Localization::Translate(std::string_view phrase) const {
  if (const std::string* text = current_->Find(phrase)) return *text;
  Log::Error("no phrase \"" + std::string(phrase) + "\" in " + current_->File());
  return std::string(phrase);
}

// Uses the named table directly and leaves current_ alone, so the player's chosen language does
// not change.
std::string Localization::TranslateIn(std::string_view language, std::string_view phrase) const {
  const PhraseTable* table = TableOf(language);
  if (!table) {
    Log::Error("no phrase table for the language \"" + std::string(language) + "\"");
    return std::string(phrase);
  }
  if (const std::string* text = table->Find(phrase)) return *text;
  Log::Error("no phrase \"" + std::string(phrase) + "\" in " + table->File());
  return std::string(phrase);
}

// Matches the name exactly, so "english" does not find "English". The pointer stays valid as long
// as this object, because tables_ is not modified after construction; callers must handle nullptr.
const PhraseTable* Localization::TableOf(std::string_view language) const {
  for (const PhraseTable& table : tables_) {
    if (table.Language() == language) return &table;
  }
  return nullptr;
}

}  // namespace meteors
