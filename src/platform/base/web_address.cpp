/*
 * Judges addresses by their text alone, without looking anything up. A web address must pass the
 * character check, then the scheme, then the host, and the first rule it breaks gives the reason.
 * File addresses go both ways: a path is escaped byte by byte into an address, and an address is
 * decoded back after the same character check, which the decoder relies on for complete escapes.
 */
#include "platform/base/web_address.h"

#include <algorithm>
#include <cctype>

namespace meteors {

namespace {

constexpr std::string_view kSchemeEnd = "://";
constexpr std::string_view kWebSchemes[] = {"http", "https"};
constexpr std::string_view kFileScheme = "file";
constexpr std::string_view kLocalHost = "localhost";
// Besides letters and digits; '%' starts an escape.
constexpr std::string_view kAllowedMarks = "-._~:/?#[]@!&*+,=";
constexpr std::string_view kUnescapedInFiles = "-._~/";
constexpr std::string_view kHexDigits = "0123456789ABCDEF";
constexpr char kEscape = '%';
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;

// Lowers only `a`, so `b` must already be lower case, as the scheme and host constants are.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == y;
         });
}

// True for empty text as well, so an address without a port passes.
bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// ASCII only, whatever the locale.
bool IsLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Needs a character that IsHex accepts, since others have no index in kHexDigits. 'f' is raised to
// 'F' and gives 15.
int HexValue(char c) {
  return static_cast<int>(
      kHexDigits.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c)))));
}

// "" when every character may stand in an address and every '%' starts a sound escape.
std::string CharacterRefusal(std::string_view address) {
  for (std::size_t i = 0; i < address.size(); ++i) {
    const char c = address[i];
    if (IsLetterOrDigit(c)) continue;
    if (c == kEscape) {
      // Both digits must lie inside the text: for "%4", i + 2 equals the size 2, so it is refused
      // before anything past the end is read.
      if (i + 2 >= address.size() || !IsHex(address[i + 1]) || !IsHex(address[i + 2])) {
        return "the address has a broken %-escape";
      }
      i += 2;
      continue;
    }
    if (kAllowedMarks.find(c) == std::string_view::npos) {
      return "the address holds a space, a control character, a character beyond ASCII or one "
             "a shell reads";
    }
  }
  return "";
}

std::string_view SchemeOf(std::string_view address) {
  const std::size_t colon = address.find(':');
  return colon == std::string_view::npos ? std::string_view() : address.substr(0, colon);
}

// user@host:port, host being a name, an IPv4 address or a bracketed IPv6 address.
bool HostAndPortAreSound(std::string_view authority) {
  const std::size_t at = authority.rfind('@');
  std::string_view hostPort = at == std::string_view::npos ? authority : authority.substr(at + 1);
  std::string_view port;
  if (!hostPort.empty() && hostPort.front() == '[') {
    // The colons inside the brackets belong to the host, so a port is looked for only after the
    // closing one. A bracket closed at position 1 is "[]", which holds no host.
    const std::size_t close = hostPort.find(']');
    if (close == std::string_view::npos || close == 1) return false;
    const std::string_view rest = hostPort.substr(close + 1);
    if (!rest.empty() && rest.front() != ':') return false;
    if (!rest.empty()) port = rest.substr(1);
  } else {
    const std::size_t colon = hostPort.rfind(':');
    if (colon != std::string_view::npos) {
      port = hostPort.substr(colon + 1);
      hostPort = hostPort.substr(0, colon);
    }
    if (hostPort.empty()) return false;
  }
  return AllDigits(port);
}

}  // namespace

std::string WebAddress::Refusal(std::string_view address) {
  if (address.empty()) return "the address is empty";
  if (std::string refusal = CharacterRefusal(address); !refusal.empty()) return refusal;
  const std::size_t schemeEnd = address.find(kSchemeEnd);
  const std::string_view scheme =
      schemeEnd == std::string_view::npos ? std::string_view() : address.substr(0, schemeEnd);
  const bool web =
      std::any_of(std::begin(kWebSchemes), std::end(kWebSchemes),
                  [&](std::string_view known) { return EqualsIgnoringCase(scheme, known); });
  if (!web) return "only http:// and https:// addresses are opened";
  const std::string_view rest = address.substr(schemeEnd + kSchemeEnd.size());
  // The authority ends at the first of these marks. With none of them, find_first_of gives npos
  // and substr takes the whole rest.
  if (!HostAndPortAreSound(rest.substr(0, rest.find_first_of("/?#")))) {
    return "the address has no sound host";
  }
  return "";
}

bool WebAddress::IsFile(std::string_view address) {
  return EqualsIgnoringCase(SchemeOf(address), kFileScheme);
}

std::optional<std::filesystem::path> WebAddress::FileOf(std::string_view address) {
  if (!IsFile(address) || !CharacterRefusal(address).empty()) return std::nullopt;
  std::string_view rest = address.substr(kFileScheme.size());
  // IsFile asks only for "file:", so "file:/path" gets this far and is turned away here.
  if (!rest.starts_with(kSchemeEnd)) return std::nullopt;
  rest.remove_prefix(kSchemeEnd.size());
  const std::size_t pathStart = rest.find('/');
  if (pathStart == std::string_view::npos) return std::nullopt;
  const std::string_view host = rest.substr(0, pathStart);
  if (!host.empty() && !EqualsIgnoringCase(host, kLocalHost)) return std::nullopt;
  // The first '/' stays in the path, which makes the result absolute.
  const std::string_view encoded = rest.substr(pathStart);
  if (encoded.find_first_of("?#") != std::string_view::npos) return std::nullopt;
  std::string decoded;
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    char c = encoded[i];
    if (c == kEscape) {
      // "%2F" gives 2 * 16 + 15 = 47, a '/'. Both digits are there: the character check saw them,
      // and the cut at the first '/' cannot split an escape.
      c = static_cast<char>(HexValue(encoded[i + 1]) * 16 + HexValue(encoded[i + 2]));
      i += 2;
    }
    // Tested after decoding, so "%0A" is caught although its characters are all allowed. Unsigned,
    // because where char is signed the bytes of a UTF-8 name would be negative and pass for
    // control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < kFirstPrintable || byte == kDelete) return std::nullopt;
    decoded.push_back(c);
  }
  return std::filesystem::path(decoded);
}

std::string WebAddress::OfFile(const std::filesystem::path& file) {
  std::string address = std::string(kFileScheme) + std::string(kSchemeEnd);
  for (const char c : file.string()) {
    if (IsLetterOrDigit(c) || kUnescapedInFiles.find(c) != std::string_view::npos) {
      address.push_back(c);
    } else {
      address.push_back(kEscape);
      // A space, 0x20, becomes "%20". The unsigned byte keeps both indices within 0 to 15.
      const auto byte = static_cast<unsigned char>(c);
      address.push_back(kHexDigits[byte >> 4]);
      address.push_back(kHexDigits[byte & 0xF]);
    }
  }
  return address;
}

}  // namespace meteors
