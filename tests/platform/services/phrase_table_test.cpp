/*
 * Checks that a phrase table file is read into a language and its phrases, and that a bad file
 * stops the read with a DataError naming the file and the place in it. Each test writes its JSON
 * into a scratch folder and reads it back through PhraseTable::Read. The parameterized cases
 * compare the whole message, so a change of wording in the reader has to be made here too.
 */
#include "platform/services/phrase_table.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/data/data_error.h"
#include "platform/services/phrase_folder.h"
#include "support/case_name.h"

namespace meteors::testing {
namespace {

TEST(PhraseTableTest, ReadsTheLanguageAndItsPhrases) {
  PhraseFolder folder;
  const auto file = folder.Write(
      "arabic.json", R"({"language": "Arabic", "phrases": {"SelectButton": "اختيار", "A": "b"}})");

  // The second argument is the name that File() and the error messages give, independent of the
  // scratch path that is read.
  const PhraseTable table = PhraseTable::Read(file, "text/arabic.json");

  EXPECT_EQ(table.Language(), "Arabic");
  EXPECT_EQ(table.File(), "text/arabic.json");
  ASSERT_NE(table.Find("SelectButton"), nullptr);
  EXPECT_EQ(*table.Find("SelectButton"), "اختيار");
  EXPECT_EQ(table.Phrases().size(), 2u);
  // Phrase names are case-sensitive, and an unknown one gives nullptr rather than an empty text.
  EXPECT_EQ(table.Find("selectbutton"), nullptr);
}

struct BadTable {
  const char* name;
  const char* json;
  const char* message;  // the whole line after "text/bad.json: "
};

class PhraseTableErrorTest : public ::testing::TestWithParam<BadTable> {};

TEST_P(PhraseTableErrorTest, NamesTheFileAndThePlace) {
  PhraseFolder folder;
  const auto file = folder.Write("bad.json", GetParam().json);
  try {
    PhraseTable::Read(file, "text/bad.json");
    // Reached only when Read throws nothing; an exception of another type is not caught here and
    // fails the test as well.
    FAIL() << "no error for " << GetParam().json;
  } catch (const DataError& error) {
    EXPECT_EQ(std::string(error.what()), std::string("text/bad.json: ") + GetParam().message);
  }
}

// The place is the path of keys down to the bad value, as in "phrases.SelectButton". An empty
// phrase name therefore leaves "phrases." with nothing after the dot, and an absent "language" key
// is reported as null.
INSTANTIATE_TEST_SUITE_P(
    BadTables, PhraseTableErrorTest,
    ::testing::Values(
        BadTable{"Array", R"(["English"])",
                 R"(expected an object {"language": ..., "phrases": {...}}, not an array)"},
        BadTable{"UnknownKey", R"({"language": "English", "phrases": {}, "font": "x"})",
                 "font: unknown key (expected language, phrases)"},
        BadTable{"NoLanguage", R"({"phrases": {"A": "a"}})",
                 "language: expected a non-empty string, not null"},
        BadTable{"EmptyLanguage", R"({"language": "", "phrases": {}})",
                 R"(language: expected a non-empty string, not the string "")"},
        BadTable{"PhrasesInAnArray", R"({"language": "English", "phrases": ["A"]})",
                 "phrases: expected an object of phrase name: text, not an array"},
        BadTable{"EmptyPhrase", R"({"language": "English", "phrases": {"SelectButton": ""}})",
                 R"(phrases.SelectButton: expected a non-empty string, not the string "")"},
        BadTable{"NumberPhrase", R"({"language": "English", "phrases": {"SelectButton": 3}})",
                 "phrases.SelectButton: expected a non-empty string, not the number 3"},
        BadTable{"EmptyPhraseName", R"({"language": "English", "phrases": {"": "x"}})",
                 "phrases.: a phrase name cannot be empty"}),
    CaseName());

TEST(PhraseTableTest, MalformedJsonNamesTheFile) {
  PhraseFolder folder;
  const auto file = folder.Write("bad.json", R"({"language": "English",)");
  try {
    PhraseTable::Read(file, "text/bad.json");
    FAIL() << "no error for malformed JSON";
  } catch (const DataError& error) {
    // `rfind` with position 0 matches only at the start, so the message must begin with the file
    // name while the parser's own wording stays open.
    EXPECT_EQ(std::string(error.what()).rfind("text/bad.json: ", 0), 0u) << error.what();
  }
}

}  // namespace
}  // namespace meteors::testing
