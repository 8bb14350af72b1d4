/*
 * Picks the first non-empty locale variable in kVariables order and compares the part before any
 * territory, codeset or modifier with "ar".
 */
#include "platform/services/system_locale.h"

#include <cstdlib>

namespace meteors {

namespace {
constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
constexpr std::string_view kArabicCode = "ar";
}  // namespace

std::string SystemLocale::Name() {
  return Name([](const char* name) { return std::getenv(name); });
}

std::string SystemLocale::Name(const Lookup& lookup) {
  for (const char* variable : kVariables) {
    const char* value = lookup(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
}

// Without a separator find_first_of gives npos and substr keeps the whole text; the comparison is
// case-sensitive, so "AR" fails.
bool SystemLocale::IsArabic(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
  return language == kArabicCode;
}

}  // namespace meteors
