#pragma once

#include <string>
#include <string_view>

namespace meteors {

// The rule for web addresses the game hands to the system's browser. The addresses come
// from settings, but a setting can be edited, so only plain web pages pass:
//  - the scheme is http or https (any case), followed by "://" and a non-empty host, with
//    an optional numeric port;
//  - every character is printable ASCII: no spaces, no control characters, nothing above
//    0x7E (a setting holds an address already percent-encoded).
// Anything else (javascript:, file:, ftp:, mailto:, an empty text...) is refused.
class WebAddress {
 public:
  // "" when the address may be opened; otherwise why not, in a few words for the log.
  static std::string Refusal(std::string_view address);
};

}  // namespace meteors
