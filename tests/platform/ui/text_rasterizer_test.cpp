#include "platform/ui/text_rasterizer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/text_shaper.h"

namespace meteors {
namespace {

constexpr float kSize = 48;
constexpr std::uint8_t kInk = 96;

// Separate shapes of ink (8-connected), such as letter bodies and their dots.
int InkShapes(const GlyphMask& mask) {
  std::vector<bool> seen(mask.coverage.size(), false);
  int shapes = 0;
  std::vector<std::pair<int, int>> stack;
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      const auto at = [&](int px, int py) {
        return static_cast<std::size_t>(py * mask.width + px);
      };
      if (mask.At(x, y) < kInk || seen[at(x, y)]) continue;
      ++shapes;
      stack.assign(1, {x, y});
      seen[at(x, y)] = true;
      while (!stack.empty()) {
        const auto [cx, cy] = stack.back();
        stack.pop_back();
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = cx + dx, ny = cy + dy;
            if (nx < 0 || ny < 0 || nx >= mask.width || ny >= mask.height) continue;
            if (seen[at(nx, ny)] || mask.At(nx, ny) < kInk) continue;
            seen[at(nx, ny)] = true;
            stack.emplace_back(nx, ny);
          }
        }
      }
    }
  }
  return shapes;
}

GlyphMask Draw(const char* text) {
  const ShapedText shaped = TextShaper::Shape(text, kSize);
  return TextRasterizer::Rasterize(shaped, 0, TextRasterizer::PaddingFor(kSize));
}

TEST(TextRasterizerTest, JoinedArabicLettersAreOneStroke) {
  // Three behs: written apart they are three bodies and three dots; in one word the bodies
  // join into one stroke and only the dots stand apart.
  EXPECT_EQ(InkShapes(Draw("ب ب ب")), 6);
  EXPECT_EQ(InkShapes(Draw("ببب")), 4);
}

TEST(TextRasterizerTest, TheMaskHoldsTheBlockAndItsPaddingAndLinesLineUp) {
  const ShapedText shaped = TextShaper::Shape("wide line\nx", kSize);
  const int padding = TextRasterizer::PaddingFor(kSize);
  for (int horizontal : {0, 2}) {
    const GlyphMask mask = TextRasterizer::Rasterize(shaped, horizontal, padding);
    EXPECT_EQ(mask.width, static_cast<int>(std::ceil(shaped.Width())) + 2 * padding);
    EXPECT_EQ(mask.height, static_cast<int>(std::ceil(shaped.Height())) + 2 * padding);
    // The short second line: ink near the left edge or near the right edge.
    const int rowTop = padding + static_cast<int>(shaped.lineHeight);
    int leftmost = mask.width;
    for (int y = rowTop; y < mask.height; ++y) {
      for (int x = 0; x < mask.width; ++x) {
        if (mask.At(x, y) >= kInk) leftmost = std::min(leftmost, x);
      }
    }
    if (horizontal == 0) {
      EXPECT_LT(leftmost, padding + 8);
    } else {
      EXPECT_GT(leftmost, mask.width / 2);
    }
  }
}

}  // namespace
}  // namespace meteors
