/*
 * Draws positioned glyphs into a one-byte-per-pixel coverage mask. Rasterize sizes the mask from
 * the text block plus padding, sets the pixel size on the font faces, then renders glyph by glyph
 * and lets Blit merge the bitmaps.
 */
#include "platform/ui/text_rasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "platform/ui/font_library.h"

namespace meteors {

namespace {

// Coverage union of two layers: a + b - a * b, on bytes.
std::uint8_t Combine(std::uint8_t below, std::uint8_t above) {
  // Adding 127 rounds the division to the nearest. 128 over 128 gives 256 - 64 = 192, and full
  // coverage stays 255 whatever is added.
  return static_cast<std::uint8_t>(below + above - (below * above + 127) / 255);
}

void Blit(GlyphMask& mask, const FT_Bitmap& bitmap, int left, int top) {
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const int y = top + static_cast<int>(row);
    // Ink beyond the padding is cut off here rather than written outside the mask.
    if (y < 0 || y >= mask.height) continue;
    // Rows lie pitch bytes apart, which may differ from the bitmap's width.
    const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    for (unsigned column = 0; column < bitmap.width; ++column) {
      const int x = left + static_cast<int>(column);
      if (x < 0 || x >= mask.width) continue;
      std::uint8_t& target =
          mask.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(mask.width) +
                        static_cast<std::size_t>(x)];
      target = Combine(target, source[column]);
    }
  }
}

}  // namespace

int TextRasterizer::PaddingFor(float pixelSize) {
  // At 24 pixels this is ceil(7.2) + 2 = 10.
  return static_cast<int>(std::ceil(pixelSize * 0.3f)) + 2;
}

GlyphMask TextRasterizer::Rasterize(const ShapedText& text, int horizontal, int padding) {
  GlyphMask mask;
  const float blockWidth = text.Width();
  mask.width = static_cast<int>(std::ceil(blockWidth)) + 2 * padding;
  mask.height = static_cast<int>(std::ceil(text.Height())) + 2 * padding;
  mask.coverage.assign(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height),
                       0);
  // FreeType takes sizes in 64ths of a point, and at 72 dpi a point is one pixel.
  const auto charSize = static_cast<FT_F26Dot6>(std::lround(text.pixelSize * 64));
  bool sized[2] = {false, false};
  for (FontScript script : {FontScript::Latin, FontScript::Arabic}) {
    const FontLibrary::Font* font = FontLibrary::Shared().Get(script, text.style);
    sized[static_cast<int>(script)] =
        font && FT_Set_Char_Size(font->face, 0, charSize, 72, 72) == 0;
  }
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    const ShapedLine& line = text.lines[i];
    const float lineLeft = padding + (horizontal == 0   ? 0
                                      : horizontal == 1 ? (blockWidth - line.width) / 2
                                                        : blockWidth - line.width);
    const float baseline = padding + text.ascent + static_cast<float>(i) * text.lineHeight;
    for (const PlacedGlyph& glyph : line.glyphs) {
      // Skips glyphs whose font is missing or refused the size, which also keeps the lookup below
      // from giving null.
      if (!sized[static_cast<int>(glyph.font)]) continue;
      FT_Face face = FontLibrary::Shared().Get(glyph.font, text.style)->face;
      if (FT_Load_Glyph(face, glyph.glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) continue;
      const FT_GlyphSlot slot = face->glyph;
      // Blit reads one byte per pixel, so other bitmap formats are passed over.
      if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) continue;
      const int left = static_cast<int>(std::lround(lineLeft + glyph.x)) + slot->bitmap_left;
      // bitmap_top counts upwards from the baseline while mask rows count downwards: baseline 30
      // and bitmap_top 12 start at row 18.
      const int top = static_cast<int>(std::lround(baseline - glyph.y)) - slot->bitmap_top;
      Blit(mask, slot->bitmap, left, top);
    }
  }
  return mask;
}

}  // namespace meteors
