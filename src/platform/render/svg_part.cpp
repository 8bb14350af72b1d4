#include "platform/render/svg_part.h"

#include <array>
#include <charconv>

#include "platform/render/svg_root.h"

namespace meteors {

namespace {

// The root attributes that place the picture; the cut root writes its own.
constexpr std::array<std::string_view, 4> kPlacing = {"width", "height", "viewBox",
                                                      "preserveAspectRatio"};

// Shortest exact form, whatever the process's locale.
template <class Number>
std::string Written(Number value) {
  std::array<char, 32> text;
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), result.ptr);
}

}  // namespace

std::optional<std::string> SvgPart::Cut(std::string_view svg, Vec2 origin, Vec2 size, int width,
                                        int height) {
  if (svg.find('%') != std::string_view::npos || width <= 0 || height <= 0 || size.x <= 0 ||
      size.y <= 0) {
    return std::nullopt;
  }
  const std::optional<SvgRoot> root = SvgRoot::Find(svg);
  if (!root) return std::nullopt;
  const std::optional<SvgRoot::Area> area = root->ShownArea();
  if (!area) return std::nullopt;

  std::string cut(svg.substr(0, root->Begin()));
  cut += "<svg";
  for (const SvgRoot::Attribute& attribute : root->Attributes()) {
    bool placing = false;
    for (const std::string_view name : kPlacing) placing = placing || attribute.name == name;
    if (!placing) (cut += ' ') += attribute.written;
  }
  // The viewBox's units are the picture's own pixels, moved by its origin; "none" keeps
  // nothing of the aspect ratio to fit, so the part fills the pixels exactly.
  cut += " width=\"" + Written(width) + "\" height=\"" + Written(height) + "\" viewBox=\"" +
         Written(area->origin.x + origin.x) + ' ' + Written(area->origin.y + origin.y) + ' ' +
         Written(size.x) + ' ' + Written(size.y) + "\" preserveAspectRatio=\"none\"";
  cut += svg.substr(root->End());
  return cut;
}

}  // namespace meteors
