#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/font_script.h"
#include "platform/ui/font_style.h"

namespace meteors {

// One glyph of a shaped line, in visual order from the left.
struct PlacedGlyph {
  FontScript font = FontScript::Latin;
  std::uint32_t glyph = 0;  // glyph index in that font
  // Index of the first character (code point) of the text this glyph draws.
  std::uint32_t cluster = 0;
  float x = 0;  // pen position plus offset, pixels from the line's left edge
  float y = 0;  // offset from the baseline, pixels, up
  float advance = 0;
};

struct ShapedLine {
  std::vector<PlacedGlyph> glyphs;  // visual order, left to right
  float width = 0;
  bool rightToLeft = false;  // the paragraph's base direction
};

// Text laid out in lines of positioned glyphs at one pixel size. Line i's baseline is
// ascent + i * lineHeight below the top of the block.
struct ShapedText {
  std::vector<ShapedLine> lines;
  float pixelSize = 0;
  FontStyle style = FontStyle::Normal;
  float ascent = 0;
  float lineHeight = 0;

  float Width() const {
    float widest = 0;
    for (const ShapedLine& line : lines) widest = line.width > widest ? line.width : widest;
    return widest;
  }
  float Height() const { return static_cast<float>(lines.size()) * lineHeight; }
};

}  // namespace meteors
