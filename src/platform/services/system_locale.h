#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace meteors {

// The user's locale as the environment gives it, the way POSIX programs read it for
// their messages: LC_ALL, then LC_MESSAGES, then LANG, the first that is set and not
// empty. GNU's LANGUAGE list is not read: it ranks translations, it does not name a locale.
class SystemLocale {
 public:
  // Gives the variable's value, or nullptr when it is unset.
  using Lookup = std::function<const char*(const char* name)>;

  // "" when none of the variables is set.
  static std::string Name();
  static std::string Name(const Lookup& lookup);
  // Whether the locale's language code is "ar": "ar", "ar_EG.UTF-8", "ar@latin";
  // not "arn_CL" (another language) nor "C".
  static bool IsArabic(std::string_view locale);
};

}  // namespace meteors
