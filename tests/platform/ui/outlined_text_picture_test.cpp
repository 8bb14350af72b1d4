/*
 * Compares text with an outline composed into one picture against the same text drawn in up to
 * nine separate passes. Both ways draw the same glyphs over the same background in a real OpenGL
 * window, and the pixels read back may differ only by rounding. A last test needs no window and
 * checks the size, margins and two pixels of a composed picture directly. The window tests are
 * skipped when no window can be opened.
 */
#include "platform/ui/outlined_text_picture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/render/gl_frames.h"
#include "platform/ui/text_rasterizer.h"
#include "platform/ui/text_shaper.h"
#include "support/case_name.h"

namespace meteors::testing {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 160;
constexpr float kX = 20;
constexpr float kY = 30;
// Blending rounds to whole steps of 1/255 after each of the nine passes on the screen,
// and once in the picture.
constexpr int kRounding = 3;

struct LookCase {
  const char* name;
  OutlinedTextPicture::Look look;
};

// The picture, copied once, shows what GL shows when it draws the eight outline passes and
// the fill one by one over the screen.
class OutlinedTextPictureTest : public ::testing::TestWithParam<LookCase> {
 protected:
  void SetUp() override {
    const std::string whyNot = OpenGlWindow(window, kWidth, kHeight);
    if (!window) GTEST_SKIP() << whyNot;
    sdl = window->SdlRenderer();
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    glyphs = TextRasterizer::Rasterize(TextShaper::Shape("Meteors", 48), 0,
                                       TextRasterizer::PaddingFor(48));
  }

  void TearDown() override {
    // Runs before the window member is destroyed, while the renderer that made the texture still
    // exists. The pointer stays null if the test was skipped.
    if (texture) SDL_DestroyTexture(texture);
  }

  void ClearToBackground() {
    SDL_SetRenderDrawColor(sdl, 40, 90, 160, 255);
    SDL_RenderClear(sdl);
  }

  // The glyphs as the text cache makes them: white, their coverage as alpha.
  SDL_Texture* GlyphTexture() {
    std::vector<std::uint32_t> pixels(glyphs.coverage.size());
    // Alpha goes into the top byte, as the ARGB format needs: coverage 0x80 becomes 0x80FFFFFF.
    // White lets the colour modulation in DrawPass set the final colour exactly.
    std::transform(glyphs.coverage.begin(), glyphs.coverage.end(), pixels.begin(),
                   [](std::uint8_t alpha) { return std::uint32_t{alpha} << 24 | 0x00FFFFFFu; });
    texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                glyphs.width, glyphs.height);
    // The last argument is the length of a row in bytes, at four bytes per pixel.
    SDL_UpdateTexture(texture, nullptr, pixels.data(), glyphs.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
  }

  // Tints the white glyphs by multiplication and scales their coverage by the colour's alpha, so
  // one texture serves the outline and the fill. GlyphTexture must have run first.
  void DrawPass(const std::uint8_t (&rgba)[4], float x, float y) {
    SDL_SetTextureColorMod(texture, rgba[0], rgba[1], rgba[2]);
    SDL_SetTextureAlphaMod(texture, rgba[3]);
    const SDL_FRect target{x, y, static_cast<float>(glyphs.width),
                           static_cast<float>(glyphs.height)};
    SDL_RenderCopyF(sdl, texture, nullptr, &target);
  }

  std::vector<std::uint32_t> DrawnPassByPass(const OutlinedTextPicture::Look& look) {
    GlyphTexture();
    ClearToBackground();
    if (look.outline[3] > 0) {
      // Four diagonal passes, then four straight ones. The order is part of the expected result,
      // since overlapping half-transparent passes blend one over the other.
      for (const auto& [sx, sy] :
           {std::pair{1, 1}, {-1, 1}, {1, -1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        // Offsets count upwards while screen y grows downwards, hence the minus. With offsets 2.5
        // and -1.5, the first pass lands at x 22.5 and y 31.5.
        DrawPass(look.outline, kX + static_cast<float>(sx) * look.dx,
                 kY - static_cast<float>(sy) * look.dy);
      }
    }
    // Comes last so that the fill lies over the outline.
    DrawPass(look.fill, kX, kY);
    return Pixels(*sdl);
  }

  std::vector<std::uint32_t> DrawnAsPicture(const OutlinedTextPicture::Look& look) {
    OutlinedTextPicture picture(*sdl);
    // Removes the passes drawn before, so that both results start from the same background.
    ClearToBackground();
    EXPECT_TRUE(picture.Draw(glyphs, look, kX, kY));
    return Pixels(*sdl);
  }

#if defined(__SANITIZE_ADDRESS__)
  // What the GL driver allocates for the process is not ours to free.
  __lsan::ScopedDisabler driverAllocations;
#endif
  // Declared after the leak-check guard, so in sanitizer builds it is destroyed while the guard is
  // still active. It stays empty when no window could be opened.
  std::optional<Window> window;
  SDL_Renderer* sdl = nullptr;
  SDL_Texture* texture = nullptr;
  GlyphMask glyphs;
};

// Compares the low three bytes and leaves out the top one. The bytes are cast to int before
// subtracting, as an unsigned difference would wrap: 0x20 against 0x23 gives 3.
int LargestChannelDifference(std::uint32_t a, std::uint32_t b) {
  int largest = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                         static_cast<int>((b >> shift) & 0xFF)));
  }
  return largest;
}

TEST_P(OutlinedTextPictureTest, ShowsWhatTheNinePassesShowToWithinRounding) {
  const OutlinedTextPicture::Look& look = GetParam().look;
  const std::vector<std::uint32_t> expected = DrawnPassByPass(look);
  const std::vector<std::uint32_t> shown = DrawnAsPicture(look);
  ASSERT_EQ(shown.size(), expected.size());
  int largest = 0;
  std::size_t at = 0;
  std::size_t inked = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const int difference = LargestChannelDifference(shown[i], expected[i]);
    if (difference > largest) {
      largest = difference;
      at = i;
    }
    // Pixel 0 is in the screen corner, away from the text, and stands for the background. Without
    // this count, two blank pictures would pass as equal.
    inked += expected[i] != expected[0];
  }
  EXPECT_GT(inked, 1000u) << "the text shows";
  EXPECT_LE(largest, kRounding) << "at x " << at % kWidth << ", y " << at / kWidth;
}

// The cases cover fractional and whole offsets, see-through colours, and an outline with alpha 0,
// for which DrawnPassByPass draws the fill alone.
INSTANTIATE_TEST_SUITE_P(
    Looks, OutlinedTextPictureTest,
    ::testing::Values(
        LookCase{"SubPixelOffsetsAndAHalfSeenOutline",
                 {{255, 204, 51, 255}, {77, 26, 0, 204}, 2.5f, -1.5f}},
        LookCase{"WholePixelOffsets", {{255, 255, 255, 255}, {200, 30, 30, 255}, 3, -3}},
        LookCase{"AFadedText", {{250, 250, 250, 128}, {10, 10, 10, 128}, 1.25f, 1.75f}},
        LookCase{"NoOutlineToSee", {{255, 255, 255, 255}, {255, 0, 0, 0}, 2, 2}}),
    CaseName());

TEST(OutlinedTextPictureCompose, LeavesRoomForTheOutlineInWholePixels) {
  GlyphMask glyphs{4, 3, std::vector<std::uint8_t>(12, 255)};
  const OutlinedTextPicture::Pixels pixels =
      OutlinedTextPicture::Compose(glyphs, {{255, 255, 255, 255}, {0, 0, 0, 255}, 1.5f, -0.25f});
  // Offsets round up to whole pixels whatever their sign: 1.5 gives 2 and -0.25 gives 1. The
  // margin is added on both sides, so 4 + 2 * 2 is 8 wide and 3 + 2 * 1 is 5 high, 40 pixels in
  // all.
  EXPECT_EQ(pixels.marginX, 2);
  EXPECT_EQ(pixels.marginY, 1);
  EXPECT_EQ(pixels.width, 8);
  EXPECT_EQ(pixels.height, 5);
  ASSERT_EQ(pixels.argb.size(), 40u);
  // Row 1, column 3. The glyphs cover columns 2 to 5 and rows 1 to 3, so this pixel lies inside
  // them and shows white over the black outline.
  EXPECT_EQ(pixels.argb[1 * 8 + 3], 0xFFFFFFFFu) << "the fill covers the glyphs";
  EXPECT_EQ(pixels.argb[0], 0u) << "a corner no pass reaches";
}

}  // namespace
}  // namespace meteors::testing
