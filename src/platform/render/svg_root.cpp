/*
 * Scans the attributes of the first "<svg" tag without a full XML parse, then works out the shown
 * area from them. Attributes are slices of the scanned text, which must outlive the SvgRoot.
 */
#include "platform/render/svg_root.h"

#include <cctype>
#include <sstream>
#include <string>

namespace meteors {

namespace {

constexpr std::string_view kRootTag = "<svg";

// std::isspace is undefined for negative values, which bytes of UTF-8 text can be where char is
// signed.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::size_t SkipSpaces(std::string_view text, std::size_t at) {
  while (at < text.size() && IsSpace(text[at])) ++at;
  return at;
}

// A length in pixels ("256", "256px"); other units are not used by our art.
std::optional<float> Length(std::string_view text) {
  std::istringstream in{std::string(text)};
  float value = 0;
  std::string unit;
  if (!(in >> value)) return std::nullopt;
  in >> unit;
  // The unit stays empty when nothing follows the number, so "256" and "256px" both give 256,
  // while "256mm" gives nullopt.
  if (!unit.empty() && unit != "px") return std::nullopt;
  return value;
}

}  // namespace

std::optional<SvgRoot> SvgRoot::Find(std::string_view text) {
  SvgRoot root;
  root.begin_ = text.find(kRootTag);
  if (root.begin_ == std::string_view::npos) return std::nullopt;
  std::size_t at = root.begin_ + kRootTag.size();
  for (;;) {
    at = SkipSpaces(text, at);
    if (at >= text.size()) return std::nullopt;
    // The scan stops on the closing ">" or "/>" without passing it, so SvgPart::Cut can append the
    // text from End() and keep the tag's own ending.
    if (text[at] == '>' || text.substr(at, 2) == "/>") break;
    const std::size_t nameStart = at;
    while (at < text.size() && !IsSpace(text[at]) && text[at] != '=' && text[at] != '>') ++at;
    const std::string_view name = text.substr(nameStart, at - nameStart);
    at = SkipSpaces(text, at);
    if (at >= text.size() || text[at] != '=' || name.empty()) return std::nullopt;
    at = SkipSpaces(text, at + 1);
    if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) return std::nullopt;
    // Only the quote that opened the value closes it, so the other kind, or a ">", may stand
    // inside.
    const std::size_t close = text.find(text[at], at + 1);
    if (close == std::string_view::npos) return std::nullopt;
    // For width="256" the slices are the name, 256 without quotes, and the whole attribute as
    // written.
    root.attributes_.push_back(
        {name, text.substr(at + 1, close - at - 1), text.substr(nameStart, close + 1 - nameStart)});
    at = close + 1;
  }
  root.end_ = at;
  return root;
}

std::optional<std::string_view> SvgRoot::Value(std::string_view name) const {
  for (const Attribute& attribute : attributes_) {
    // The first of duplicate names wins.
    if (attribute.name == name) return attribute.value;
  }
  return std::nullopt;
}

std::optional<SvgRoot::Area> SvgRoot::ShownArea() const {
  Area area;
  // A viewBox takes precedence even when malformed: the result is then nullopt, with no fallback
  // to width and height.
  if (const auto viewBox = Value("viewBox")) {
    std::string numbers(*viewBox);
    for (char& c : numbers) {
      // Commas become spaces so that the stream reads "0,0,64,32" like "0 0 64 32".
      if (c == ',') c = ' ';
    }
    std::istringstream in(numbers);
    if (!(in >> area.origin.x >> area.origin.y >> area.size.x >> area.size.y)) return std::nullopt;
  } else {
    const auto width = Value("width");
    const auto height = Value("height");
    const auto w = width ? Length(*width) : std::nullopt;
    const auto h = height ? Length(*height) : std::nullopt;
    if (!w || !h) return std::nullopt;
    area.size = {*w, *h};
  }
  if (area.size.x <= 0 || area.size.y <= 0) return std::nullopt;
  return area;
}

}  // namespace meteors
