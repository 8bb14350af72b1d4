#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace meteors {

// The rules for addresses the game hands to the system's browser. The addresses come
// from settings, but a setting can be edited, so only plain pages pass:
//  - a web page: the scheme is http or https (any case), followed by "://" and a
//    non-empty host, with an optional numeric port;
//  - every character is one a URI may hold (letters, digits, - . _ ~ : / ? # [ ] @ ! & * +
//    , = and %-escapes of two hex digits): no spaces, no control characters, nothing
//    beyond ASCII, no quotes, backticks, | \ < > { } ^ (a setting holds an address
//    already percent-encoded);
//  - nor $ ; ' ( ), which a URI may hold but no page of ours needs, and which an address
//    made to fool a shell carries. The address never meets a shell of ours; this guards
//    programs down the line (xdg-open is itself a shell script). & stays: queries need it.
// Anything else (javascript:, data:, ftp:, mailto:, an empty text...) is refused. A file
// address is no web page; FileOf reads one, for a caller that opens one given file.
class WebAddress {
 public:
  // "" when the address is a web page that may be opened; otherwise why not, in a few
  // words for the log.
  static std::string Refusal(std::string_view address);

  // Whether the address has the scheme file: (any case).
  static bool IsFile(std::string_view address);
  // The file a file:///path or file://localhost/path address names, %-escapes decoded;
  // nothing when the address breaks the character rules above, names another host, has
  // a query or a fragment, or decodes to a control character.
  static std::optional<std::filesystem::path> FileOf(std::string_view address);
  // The file:// address of an absolute path, every byte but letters, digits, - . _ ~
  // and / %-escaped.
  static std::string OfFile(const std::filesystem::path& file);
};

}  // namespace meteors
