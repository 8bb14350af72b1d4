/*
 * Turns a JSON file into a table, checking its shape on the way: the root, its keys, the language,
 * then each phrase. The first problem throws through Fail, so a caller gets a complete table or
 * none.
 */
#include "platform/services/phrase_table.h"

#include "platform/data/data_error.h"
#include "platform/data/data_node.h"
#include "platform/data/json_document.h"

namespace meteors {

namespace {

constexpr std::string_view kLanguageKey = "language";
constexpr std::string_view kPhrasesKey = "phrases";

[[noreturn]] void Fail(const std::string& file, std::string_view where, std::string_view message) {
  std::string line = file + ": ";
  // For file "a.json" and place "phrases.Play" the line starts "a.json: phrases.Play: "; an empty
  // place, used for the root, drops the middle part.
  if (!where.empty()) line += std::string(where) + ": ";
  throw DataError(line + std::string(message));
}

std::string NonEmptyString(const DataNode& node, const std::string& file, std::string_view where) {
  if (!node.IsString() || node.AsString().empty()) {
    Fail(file, where, "expected a non-empty string, not " + node.Describe());
  }
  return node.AsString();
}

}  // namespace

PhraseTable PhraseTable::Read(const std::filesystem::path& file, std::string shownName) {
  const JsonDocument document = JsonDocument::Read(file, shownName);
  const DataNode root = document.Root();
  PhraseTable table;
  // Moved only after JsonDocument::Read has used the name; from here on it is read through
  // `shown`.
  table.file_ = std::move(shownName);
  const std::string& shown = table.file_;
  if (!root.IsObject()) {
    Fail(shown, "",
         "expected an object {\"language\": ..., \"phrases\": {...}}, not " + root.Describe());
  }
  // Comes before the known keys are read, so a misspelt "langage" is reported as an unknown key
  // and not as a missing language.
  for (std::size_t i = 0; i < root.Size(); ++i) {
    const std::string key = root.KeyAt(i);
    if (key != kLanguageKey && key != kPhrasesKey) {
      Fail(shown, key, "unknown key (expected language, phrases)");
    }
  }
  table.language_ = NonEmptyString(root.Member(kLanguageKey), shown, kLanguageKey);
  const DataNode phrases = root.Member(kPhrasesKey);
  if (!phrases.IsObject()) {
    Fail(shown, kPhrasesKey, "expected an object of phrase name: text, not " + phrases.Describe());
  }
  for (std::size_t i = 0; i < phrases.Size(); ++i) {
    const std::string name = phrases.KeyAt(i);
    const std::string where = std::string(kPhrasesKey) + "." + name;
    if (name.empty()) Fail(shown, where, "a phrase name cannot be empty");
    // emplace does not overwrite: if a name came twice, the first text would stay.
    table.phrases_.emplace(name, NonEmptyString(phrases.ValueAt(i), shown, where));
  }
  return table;
}

const std::string* PhraseTable::Find(std::string_view phrase) const {
  // std::less<> lets the map search by string_view without building a string.
  const auto found = phrases_.find(phrase);
  return found == phrases_.end() ? nullptr : &found->second;
}

}  // namespace meteors
