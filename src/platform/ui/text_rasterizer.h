#pragma once

#include "platform/ui/glyph_mask.h"
#include "platform/ui/shaped_text.h"

namespace meteors {

// Draws shaped text into a coverage mask with FreeType, at the text's pixel size. The
// text block (its widest line by its lines' height) starts `padding` pixels from the
// mask's left and top edges, which leaves room for ink outside the lines' boxes (accents,
// descending strokes); `horizontal` lines each line up in the block: 0 left, 1 centre,
// 2 right. Glyphs that overlap (joined Arabic letters) add up their coverage.
class TextRasterizer {
 public:
  static GlyphMask Rasterize(const ShapedText& text, int horizontal, int padding);
  // Padding that holds the ink of any glyph at this size.
  static int PaddingFor(float pixelSize);
};

}  // namespace meteors
