#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace meteors {

// One language's phrases, read from a file of assets/text/:
//   {"language": "English", "phrases": {"SelectButton": "Select", ...}}
// The language name and every phrase are non-empty strings and no other key is allowed;
// anything else is a DataError naming the file and the place inside it.
class PhraseTable {
 public:
  // `shownName` is how messages name the file ("assets/text/english.json").
  static PhraseTable Read(const std::filesystem::path& file, std::string shownName);

  const std::string& Language() const { return language_; }
  const std::string& File() const { return file_; }
  const std::map<std::string, std::string, std::less<>>& Phrases() const { return phrases_; }
  // nullptr when the table has no such phrase.
  const std::string* Find(std::string_view phrase) const;

 private:
  std::string file_;
  std::string language_;
  std::map<std::string, std::string, std::less<>> phrases_;
};

}  // namespace meteors
