/*
 * Vets an address in stages and returns the reason for the first stage that fails: emptiness,
 * characters, scheme, then host and port. The order matters, since the later stages slice the text
 * on the strength of the earlier ones. Nothing is decoded or rewritten; the text is only viewed in
 * pieces.
 */
#include "platform/services/web_address.h"

#include <algorithm>
#include <cctype>

namespace meteors {

namespace {

constexpr char kFirstPrintable = 0x21;
constexpr char kLastPrintable = 0x7E;
constexpr std::string_view kSchemeEnd = "://";
constexpr std::string_view kSchemes[] = {"http", "https"};

// Only `a` is lowered, so `b` must already be lower case, as the entries of kSchemes are.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == y;
         });
}

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// user@host:port, host being a name, an IPv4 address or a bracketed IPv6 address.
bool HostAndPortAreSound(std::string_view authority) {
  // The last '@' ends the user part, so in "a@b@host" the host is "host".
  const std::size_t at = authority.rfind('@');
  std::string_view hostPort = at == std::string_view::npos ? authority : authority.substr(at + 1);
  std::string_view port;
  // Brackets are handled first because the colons inside an IPv6 address would otherwise be taken
  // for the port separator.
  if (!hostPort.empty() && hostPort.front() == '[') {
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
  // An empty port passes, as all_of is true for no characters: both "host" and "host:" are
  // accepted.
  return AllDigits(port);
}

}  // namespace

std::string WebAddress::Refusal(std::string_view address) {
  if (address.empty()) return "the address is empty";
  for (char c : address) {
    // Bytes above 0x7F fail either way: where char is signed they are negative and below the first
    // bound, elsewhere they exceed the second.
    if (c < kFirstPrintable || c > kLastPrintable) {
      return "the address holds a space, a control character or a character beyond ASCII";
    }
  }
  const std::size_t schemeEnd = address.find(kSchemeEnd);
  const std::string_view scheme =
      schemeEnd == std::string_view::npos ? std::string_view() : address.substr(0, schemeEnd);
  const bool web =
      std::any_of(std::begin(kSchemes), std::end(kSchemes),
                  [&](std::string_view known) { return EqualsIgnoringCase(scheme, known); });
  // Without "://" the scheme is empty and matches nothing, so schemeEnd is a real position from
  // here on.
  if (!web) return "only http:// and https:// addresses are opened";
  const std::string_view rest = address.substr(schemeEnd + kSchemeEnd.size());
  if (!HostAndPortAreSound(rest.substr(0, rest.find_first_of("/?#")))) {
    return "the address has no sound host";
  }
  return "";
}

}  // namespace meteors
