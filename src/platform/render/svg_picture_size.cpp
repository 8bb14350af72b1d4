/*
 * Finds a picture's size by searching the text of the first svg tag, without an XML parser. Read
 * loads the whole file and hands it to Parse, which cuts out the tag and asks Attribute for
 * values. A viewBox decides alone when there is one, even if its numbers are bad; width and height
 * count only without it, and both are needed.
 */
#include "platform/render/svg_picture_size.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace meteors {

namespace {

// The value of `name="..."` (or single quotes) inside the root element's tag.
std::optional<std::string> Attribute(const std::string& tag, const std::string& name) {
  for (std::size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
    // Whitespace must come before the name, so a search for width passes over the one in
    // stroke-width and goes on.
    const bool wholeName = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
    std::size_t cursor = at + name.size();
    while (cursor < tag.size() && std::isspace(static_cast<unsigned char>(tag[cursor]))) ++cursor;
    if (!wholeName || cursor >= tag.size() || tag[cursor] != '=') continue;
    ++cursor;
    while (cursor < tag.size() && std::isspace(static_cast<unsigned char>(tag[cursor]))) ++cursor;
    if (cursor >= tag.size() || (tag[cursor] != '"' && tag[cursor] != '\'')) return std::nullopt;
    // The value ends at the same kind of quote that opened it, so the other kind may occur inside.
    const std::size_t end = tag.find(tag[cursor], cursor + 1);
    if (end == std::string::npos) return std::nullopt;
    return tag.substr(cursor + 1, end - cursor - 1);
  }
  return std::nullopt;
}

// A length in pixels ("256", "256px"); other units are not used by our art.
std::optional<float> Length(const std::string& text) {
  std::istringstream in(text);
  float value = 0;
  std::string unit;
  if (!(in >> value)) return std::nullopt;
  in >> unit;
  // "256 px" passes as well, since reading the unit skips the space.
  if (!unit.empty() && unit != "px") return std::nullopt;
  return value;
}

}  // namespace

std::optional<Vec2> SvgPictureSize::Read(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str());
}

std::optional<Vec2> SvgPictureSize::Parse(const std::string& text) {
  const std::size_t start = text.find("<svg");
  if (start == std::string::npos) return std::nullopt;
  const std::size_t end = text.find('>', start);
  if (end == std::string::npos) return std::nullopt;
  const std::string tag = text.substr(start, end - start);

  Vec2 size;
  if (const auto viewBox = Attribute(tag, "viewBox")) {
    std::string numbers = *viewBox;
    for (char& c : numbers) {
      // Commas and spaces both separate the numbers: "0,0,256,128" is read as 0 0 256 128 and
      // gives 256 x 128.
      if (c == ',') c = ' ';
    }
    std::istringstream in(numbers);
    float minX = 0, minY = 0;
    if (!(in >> minX >> minY >> size.x >> size.y)) return std::nullopt;
  } else {
    const auto width = Attribute(tag, "width");
    const auto height = Attribute(tag, "height");
    const auto w = width ? Length(*width) : std::nullopt;
    const auto h = height ? Length(*height) : std::nullopt;
    if (!w || !h) return std::nullopt;
    size = {*w, *h};
  }
  if (size.x <= 0 || size.y <= 0) return std::nullopt;
  return size;
}

}  // namespace meteors
