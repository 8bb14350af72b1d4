/*
 * Reads an SVG's text and takes the size from its root element, with nullopt from any step passed
 * on.
 */
#include "platform/render/svg_picture_size.h"

#include <fstream>
#include <sstream>

#include "platform/render/svg_root.h"

namespace meteors {

std::optional<Vec2> SvgPictureSize::Read(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str());
}

std::optional<Vec2> SvgPictureSize::Parse(const std::string& text) {
  const std::optional<SvgRoot> root = SvgRoot::Find(text);
  if (!root) return std::nullopt;
  const std::optional<SvgRoot::Area> area = root->ShownArea();
  if (!area) return std::nullopt;
  // The viewBox origin is dropped: "10 20 300 400" gives 300 x 400.
  return area->size;
}

}  // namespace meteors
