/*
 * Checks how Localization loads a folder of phrase tables, picks a language, translates and stores
 * the choice. The fixture puts an English and an Arabic table into a scratch folder and holds an
 * in-memory store; a test changes either of them before it constructs a Localization, because
 * construction is what loads the tables and settles the language. Bad tables surface as a
 * DataError from the constructor, while a refused language or an unknown phrase leaves a log line.
 * The last test uses the shipped tables instead of the fixture's.
 */
#include "platform/services/localization.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/log_capture.h"
#include "platform/data/data_error.h"
#include "platform/services/phrase_folder.h"
#include "platform/storage/settings_store.h"
#include "support/case_name.h"
#include "support/temp_dir.h"

namespace meteors::testing {
namespace {

// Both tables hold the same two phrases, because a phrase that only one of them has stops the
// load.
const std::string kEnglishTable =
    R"({"language": "English", "phrases": {"SelectButton": "Select", "ActiveButton": "Active"}})";
const std::string kArabicTable =
    R"({"language": "Arabic", "phrases": {"SelectButton": "اختيار", "ActiveButton": "مفعّل"}})";

class LocalizationTest : public ::testing::Test {
 protected:
  LocalizationTest() {
    folder_.Write("english.json", kEnglishTable);
    folder_.Write("arabic.json", kArabicTable);
  }

  // Loads the tables from the folder on each call, so a file a test has rewritten or removed
  // counts. With nothing stored, the default locale gives English.
  Localization Make(std::string_view locale = "en_US.UTF-8") {
    return Localization(folder_.Path(), store_, locale);
  }
  // Constructs a Localization only for its failure and returns the message. An empty result means
  // the load succeeded, so a test that expects a message fails on it; an exception of another type
  // escapes to the test.
  std::string DataErrorOf(std::string_view locale = "C") {
    try {
      Make(locale);
    } catch (const DataError& error) {
      return error.what();
    }
    return "";
  }

  PhraseFolder folder_;
  SettingsStore store_ = SettingsStore::InMemory();
};

TEST_F(LocalizationTest, TranslatesInTheCurrentLanguage) {
  // Stored before Make, whose en_US locale would otherwise choose English.
  store_.SetString(Localization::kLanguageKey, "Arabic");
  Localization localization = Make();
  EXPECT_EQ(localization.CurrentLanguage(), "Arabic");
  EXPECT_EQ(localization.Translate("SelectButton"), "اختيار");

  ASSERT_TRUE(localization.SetCurrentLanguage("English"));
  EXPECT_EQ(localization.Translate("SelectButton"), "Select");
  EXPECT_EQ(localization.Translate("ActiveButton"), "Active");
}

TEST_F(LocalizationTest, APhraseOneTableLacksStopsTheLoadNamingTheFileAndThePhrase) {
  // Replaces the fixture's Arabic table under the same file name, so the folder still holds one
  // table per language and only ActiveButton is lacking.
  const auto arabic = folder_.Write(
      "arabic.json", R"({"language": "Arabic", "phrases": {"SelectButton": "اختيار"}})");
  const auto english = folder_.Path() / "english.json";
  EXPECT_EQ(DataErrorOf(), arabic.string() +
                               ": phrases: missing the phrase \"ActiveButton\" that " +
                               english.string() + " has");
}

TEST_F(LocalizationTest, TablesMustCoverEnglishAndArabicOnceEach) {
  // The expected message blames this file as the duplicate and names english.json as the one that
  // already has the language.
  const auto second = folder_.Write("zz_english.json", kEnglishTable);
  EXPECT_EQ(DataErrorOf(), second.string() + ": language: \"English\" is already the language of " +
                               (folder_.Path() / "english.json").string());

  // The duplicate goes too, so that the lack of Arabic is the only fault left to report.
  std::filesystem::remove(second);
  std::filesystem::remove(folder_.Path() / "arabic.json");
  EXPECT_EQ(DataErrorOf(),
            folder_.Path().string() + ": no phrase table has the language \"Arabic\"");
}

TEST_F(LocalizationTest, AMissingTextFolderIsADataError) {
  const std::filesystem::path missing = folder_.Path() / "none";
  EXPECT_THROW(Localization(missing, store_, "C"), DataError);
}

TEST_F(LocalizationTest, AChosenLanguageIsStoredAtOnceAndReadBackByTheNextRun) {
  TempDir data;
  {
    // A store on disk, since the choice must outlive this object. The block ends its life before
    // `reopened` opens the same folder.
    SettingsStore store(data.Path());
    Localization localization(folder_.Path(), store, "en_GB.UTF-8");
    ASSERT_EQ(localization.CurrentLanguage(), "English");
    std::vector<std::string> written;
    // Set only after construction, which itself stores the English of a first start; `written`
    // thus holds just the explicit choice.
    store.SetWriteListener([&](std::string_view key, const SettingsStore::Value& value) {
      written.push_back(std::string(key) + "=" + std::get<std::string>(value));
    });

    ASSERT_TRUE(localization.SetCurrentLanguage("Arabic"));

    EXPECT_EQ(written, std::vector<std::string>{"Language=Arabic"});
    EXPECT_EQ(store.GetString("Language"), "Arabic");
  }
  SettingsStore reopened(data.Path());
  // The locale alone would give English, so Arabic can only come from the stored setting.
  const Localization next(folder_.Path(), reopened, "en_GB.UTF-8");
  EXPECT_EQ(next.CurrentLanguage(), "Arabic");
}

TEST_F(LocalizationTest, AStoredLanguageWinsOverTheLocaleAndIsNotRewritten) {
  store_.SetString(Localization::kLanguageKey, "English");
  bool written = false;
  // Set after the test's own SetString, so the flag can only be raised by a write made while Make
  // runs.
  store_.SetWriteListener([&](std::string_view, const SettingsStore::Value&) { written = true; });
  EXPECT_EQ(Make("ar_EG.UTF-8").CurrentLanguage(), "English");
  EXPECT_FALSE(written);
}

struct FirstStart {
  const char* name;
  const char* stored;  // nullptr: nothing stored
  const char* locale;
  // Expected both as the current language and as the stored setting afterwards.
  const char* language;
};

// LocalizationTest is already a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class LocalizationFirstStartTest : public LocalizationTest,
                                   public ::testing::WithParamInterface<FirstStart> {};

TEST_P(LocalizationFirstStartTest, ChoosesFromTheLocaleAndStoresIt) {
  // Only nullptr skips the write: the EmptyStored case really stores an empty string, which must
  // count as no choice too.
  if (GetParam().stored) store_.SetString(Localization::kLanguageKey, GetParam().stored);
  const Localization localization = Make(GetParam().locale);
  EXPECT_EQ(localization.CurrentLanguage(), GetParam().language);
  EXPECT_EQ(store_.GetString(Localization::kLanguageKey), GetParam().language);
}

// The language code must match as a whole: "arn_CL.UTF-8" begins with "ar" but gives English,
// while "ar" and "ar_EG.UTF-8" give Arabic. A stored name must match exactly: "arabic" is not
// "Arabic", so en_US decides and English replaces it in the store.
INSTANTIATE_TEST_SUITE_P(
    Locales, LocalizationFirstStartTest,
    ::testing::Values(FirstStart{"ArabicOfACountry", nullptr, "ar_EG.UTF-8", "Arabic"},
                      FirstStart{"BareArabic", nullptr, "ar", "Arabic"},
                      FirstStart{"English", nullptr, "en_US.UTF-8", "English"},
                      FirstStart{"French", nullptr, "fr_FR.UTF-8", "English"},
                      FirstStart{"Mapudungun", nullptr, "arn_CL.UTF-8", "English"},
                      FirstStart{"PosixLocale", nullptr, "C", "English"},
                      FirstStart{"NoLocale", nullptr, "", "English"},
                      // An entry no table knows counts as no choice.
                      FirstStart{"UnknownStored", "French", "ar_SA", "Arabic"},
                      FirstStart{"EmptyStored", "", "de_DE", "English"},
                      FirstStart{"LowerCaseStored", "arabic", "en_US", "English"}),
    CaseName());

TEST_F(LocalizationTest, AnUnknownLanguageIsRefusedAndNothingChanges) {
  Localization localization = Make("ar_EG");
  // Starts after Make, so the single expected line is the one from the refusal.
  LogCapture log;
  EXPECT_FALSE(localization.SetCurrentLanguage("French"));
  EXPECT_EQ(localization.CurrentLanguage(), "Arabic");
  EXPECT_EQ(store_.GetString(Localization::kLanguageKey), "Arabic");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, Log::Level::Error);
}

TEST_F(LocalizationTest, AnUnknownPhraseShowsItsNameAndIsLogged) {
  const Localization localization = Make();
  LogCapture log;
  EXPECT_EQ(localization.Translate("NoSuchPhrase"), "NoSuchPhrase");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("NoSuchPhrase"), std::string::npos);
}

// The game's own tables: both languages, the phrases the shop buttons need.
TEST(ShippedPhraseTablesTest, LoadAndTranslateTheShopButtonsInBothLanguages) {
  SettingsStore store = SettingsStore::InMemory();
  Localization localization(std::filesystem::path(METEORS_ASSETS_DIR) / "text", store, "C");
  for (std::string_view language : {Localization::kEnglish, Localization::kArabic}) {
    ASSERT_TRUE(localization.SetCurrentLanguage(language));
    for (const char* phrase : {"SelectButton", "ActiveButton"}) {
      const std::string text = localization.Translate(phrase);
      EXPECT_FALSE(text.empty());
      // Translate gives back the phrase's own name when it does not know it, so a text that
      // differs from the name shows that the table has an entry.
      EXPECT_NE(text, phrase) << language;
    }
  }
}

}  // namespace
}  // namespace meteors::testing
