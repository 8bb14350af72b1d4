#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/math/vec2.h"

namespace meteors {

// The start tag of an SVG text's root element and its attributes as written, from which a
// picture is sized and cut. Views into the text, which must outlive it.
class SvgRoot {
 public:
  struct Attribute {
    std::string_view name;
    std::string_view value;
    std::string_view written;  // name="value", as in the text
  };
  // The area the picture shows, in the user units its shapes are drawn in.
  struct Area {
    Vec2 origin;
    Vec2 size;
  };

  // nullopt when the text has no root tag that ends, or an attribute in it is not
  // name="value" (or single quotes).
  static std::optional<SvgRoot> Find(std::string_view text);

  std::optional<std::string_view> Value(std::string_view name) const;
  // The viewBox, else 0 0 width height with lengths in pixels; nullopt when neither gives a
  // positive size.
  std::optional<Area> ShownArea() const;

  const std::vector<Attribute>& Attributes() const { return attributes_; }
  // Where the start tag begins ("<svg") and ends (at its closing "/>" or ">").
  std::size_t Begin() const { return begin_; }
  std::size_t End() const { return end_; }

 private:
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  std::vector<Attribute> attributes_;
};

}  // namespace meteors
