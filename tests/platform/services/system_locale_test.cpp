/*
 * Checks how the locale name is picked from environment variables and whether a name means Arabic.
 * The variables come from a map through a lookup function, so the results do not depend on the
 * machine's real environment.
 */
#include "platform/services/system_locale.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/case_name.h"

namespace meteors::testing {
namespace {

struct Environment {
  const char* name;
  std::map<std::string, std::string> variables;
  const char* locale;
};

class SystemLocaleTest : public ::testing::TestWithParam<Environment> {};

TEST_P(SystemLocaleTest, TakesTheFirstSetVariableInPosixOrder) {
  const auto& variables = GetParam().variables;
  // Follows `getenv`: nullptr means unset, while a variable set to "" gives an empty text. The
  // returned pointer refers to the map's own string, which outlives the call.
  const std::string name = SystemLocale::Name([&](const char* variable) -> const char* {
    const auto found = variables.find(variable);
    return found == variables.end() ? nullptr : found->second.c_str();
  });
  EXPECT_EQ(name, GetParam().locale);
}

// LC_ALL and LC_MESSAGES each win over LANG. An empty LC_ALL is passed over, so LANG's
// "ar_EG.UTF-8" is taken, and with nothing set the name is "".
INSTANTIATE_TEST_SUITE_P(
    Environments, SystemLocaleTest,
    ::testing::Values(
        Environment{"NothingSet", {}, ""},
        Environment{"LangAlone", {{"LANG", "ar_EG.UTF-8"}}, "ar_EG.UTF-8"},
        Environment{
            "LcAllBeforeLang", {{"LANG", "en_US.UTF-8"}, {"LC_ALL", "ar_SA.UTF-8"}}, "ar_SA.UTF-8"},
        Environment{"LcMessagesBeforeLang",
                    {{"LANG", "ar_EG.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}},
                    "en_GB.UTF-8"},
        Environment{"EmptyCountsAsUnset", {{"LC_ALL", ""}, {"LANG", "ar_EG.UTF-8"}}, "ar_EG.UTF-8"},
        Environment{"LanguageIsNotRead", {{"LANGUAGE", "ar"}, {"LANG", "C"}}, "C"}),
    CaseName());

// The language code ends at "_", ".", "@" or the end of the name. "arn_CL.UTF-8" has the code
// "arn", and in "fr_AR" the letters are the country, so neither counts.
TEST(SystemLocaleTest, ArabicIsTheLanguageCodeArOnly) {
  for (const char* arabic : {"ar", "ar_EG", "ar_EG.UTF-8", "ar.UTF-8", "ar@latin"}) {
    EXPECT_TRUE(SystemLocale::IsArabic(arabic)) << arabic;
  }
  for (const char* other : {"", "C", "POSIX", "en_US.UTF-8", "arn_CL.UTF-8", "a", "fr_AR"}) {
    EXPECT_FALSE(SystemLocale::IsArabic(other)) << other;
  }
}

}  // namespace
}  // namespace meteors::testing
