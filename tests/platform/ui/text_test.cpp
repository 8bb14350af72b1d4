/*
 * Checks which pixel size and wrap width a label gets for a box and a canvas scale. Each test
 * fills in a Text and calls FitIn, which returns both values as a Text::Fit, where a wrap width of
 * 0 means the text is not wrapped. The expected sizes start from the font size times the scale,
 * rounded, and are held between 16 and 512 pixels. The shrinking cases are checked by measuring
 * with TextShaper instead of against fixed sizes, so they do not depend on exact glyph widths.
 */
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/text_shaper.h"
#include "support/case_name.h"

namespace meteors::testing {
namespace {

// Kept is the designed size without wrapping, Shrunk a size strictly between the floor and the
// designed one, still unwrapped, and Wrapped the floor size broken at the box's width.
enum class Outcome { Kept, Shrunk, Wrapped };

struct FitCase {
  const char* name;
  const char* text;
  int fontSize;
  int minFontSize;
  Vec2 box;  // screen pixels
  float scale;
  Outcome outcome;
};

class TextFit : public ::testing::TestWithParam<FitCase> {
 protected:
  static Text MakeLabel(const FitCase& c) {
    Text label;
    label.text = c.text;
    label.fontSize = c.fontSize;
    label.minFontSize = c.minFontSize;
    label.fontStyle = FontStyle::Bold;
    label.fitToBox = true;
    return label;
  }

  // Measures the text apart from FitIn, in the label's own style because bold and normal text
  // differ in width. The height test compares the pixel size itself, not the line height, with the
  // box.
  static bool FitsOnOneLine(const Text& label, int pixelSize, Vec2 box) {
    const ShapedText shaped =
        TextShaper::Shape(label.text, static_cast<float>(pixelSize), label.fontStyle);
    return shaped.Width() <= box.x && static_cast<float>(pixelSize) <= box.y;
  }
};

TEST_P(TextFit, ALabelShrinksToItsBoxBeforeItWraps) {
  const FitCase& c = GetParam();
  const Text label = MakeLabel(c);
  const Text::Fit fit = label.FitIn(c.box, c.scale);
  // Font sizes are in canvas units and the box is in screen pixels, so only the sizes are scaled.
  // Size 32 with floor 12 at scale 2 gives 64 and 24.
  const int designed = static_cast<int>(std::lround(c.fontSize * c.scale));
  const int floor = static_cast<int>(std::lround(c.minFontSize * c.scale));

  switch (c.outcome) {
    case Outcome::Kept:
      EXPECT_EQ(fit, (Text::Fit{designed, 0}));
      break;
    case Outcome::Shrunk:
      EXPECT_LT(fit.pixelSize, designed);
      EXPECT_GT(fit.pixelSize, floor);
      EXPECT_EQ(fit.wrapWidth, 0);
      EXPECT_TRUE(FitsOnOneLine(label, fit.pixelSize, c.box));
      // The largest size that fits, not merely one that does.
      EXPECT_FALSE(FitsOnOneLine(label, fit.pixelSize + 1, c.box));
      break;
    case Outcome::Wrapped: {
      // This equality needs a scaled floor of at least 16, since FitIn draws nothing smaller. The
      // case below uses 18.
      EXPECT_EQ(fit.pixelSize, floor);
      EXPECT_EQ(fit.wrapWidth, static_cast<int>(std::lround(c.box.x)));
      const ShapedText wrapped = TextShaper::Shape(label.text, static_cast<float>(fit.pixelSize),
                                                   label.fontStyle, c.box.x);
      // More than one line shows that the text really had to wrap at the floor size.
      EXPECT_GT(wrapped.lines.size(), 1u);
      EXPECT_LE(wrapped.Width(), c.box.x);
      break;
    }
  }
}

// Width limits most shrinking cases, but the low box limits by height: a box 30 high allows at
// most 30 pixels of the designed 44.
INSTANTIATE_TEST_SUITE_P(
    Labels, TextFit,
    ::testing::Values(
        FitCase{"AShortLabelKeepsItsSize", "Shop", 34, 14, {280, 74}, 1, Outcome::Kept},
        FitCase{"ALongLabelShrinksOnOneLine",
                "Watch a video for an extra life",
                32,
                12,
                {280, 74},
                1,
                Outcome::Shrunk},
        FitCase{"AnArabicLabelShrinksOnOneLine",
                "القائمة الرئيسية",
                26,
                12,
                {150, 40},
                1,
                Outcome::Shrunk},
        FitCase{"ALowBoxShrinksTheLabel", "Play", 44, 12, {300, 30}, 1, Outcome::Shrunk},
        FitCase{"TheScreenScaleAppliesToSizeAndFloor",
                "Watch a video for an extra life",
                32,
                12,
                {560, 148},
                2,
                Outcome::Shrunk},
        FitCase{"AtTheFloorTheLabelWraps",
                "A label far too long to stand on one line in so small a box",
                30,
                18,
                {120, 200},
                1,
                Outcome::Wrapped}),
    CaseName());

// A label on a canvas scaled down for a small screen: the size it is drawn at.
struct FloorCase {
  const char* name;
  int fontSize;
  int minFontSize;
  bool fitToBox;
  Vec2 box;  // screen pixels
  float scale;
  int pixelSize;
  // True when FitIn returns a wrap width, which does not by itself mean that the text breaks into
  // several lines.
  bool wrapsAtBox;
};

class TextFloor : public ::testing::TestWithParam<FloorCase> {};

TEST_P(TextFloor, NoLabelIsDrawnBelowTheLegibleSize) {
  const FloorCase& c = GetParam();
  Text label;
  label.text = "Flat vector art made for this game";
  label.fontSize = c.fontSize;
  label.minFontSize = c.minFontSize;
  label.fitToBox = c.fitToBox;
  const Text::Fit fit = label.FitIn(c.box, c.scale);
  EXPECT_EQ(fit.pixelSize, c.pixelSize);
  EXPECT_EQ(fit.wrapWidth != 0, c.wrapsAtBox);
}

// The legible size is 16 pixels. Size 25 at scale 0.5 is 12.5 and is raised to 16, while 40
// becomes 20 and is kept. A floor of 10 scales to 5, so 16 takes its place, but a floor of 36
// scales to 18 and holds.
INSTANTIATE_TEST_SUITE_P(
    Labels, TextFloor,
    ::testing::Values(
        FloorCase{"ALargeEnoughSizeIsKept", 40, 10, false, {400, 40}, 0.5f, 20, true},
        FloorCase{"ASmallDesignedSizeIsRaised", 25, 10, false, {400, 40}, 0.5f, 16, true},
        FloorCase{"AFittedLabelShrinksDownToTheFloorOnly", 40, 10, true, {150, 40}, 0.5f, 16, true},
        FloorCase{"AFittedLabelBelowTheFloorIsRaisedAndStaysOnOneLine",
                  25,
                  10,
                  true,
                  {400, 40},
                  0.5f,
                  16,
                  false},
        FloorCase{"AFloorAboveTheLegibleSizeStays", 48, 36, true, {100, 40}, 0.5f, 18, true}),
    CaseName());

TEST(TextTest, WithoutFitTheLabelKeepsItsSizeAndWrapsAtItsBox) {
  Text label;
  label.text = "A label far too long to stand on one line in so small a box";
  label.fontSize = 30;
  // Size 30 at scale 2 gives 60, even though the box is only 40 high. The wrap width stays 120
  // because the box is already in screen pixels.
  EXPECT_EQ(label.FitIn({120, 40}, 2), (Text::Fit{60, 120}));
  label.horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_EQ(label.FitIn({120, 40}, 2), (Text::Fit{60, 0}));
}

TEST(TextTest, OnACanvasScaledAThousandTimesTheLabelIsDrawnAt512PixelsAtMost) {
  Text label;
  label.text = "Play";
  label.fontSize = 1000;
  label.horizontalOverflow = HorizontalWrapMode::Overflow;
  // 1000 times 1000 asks for a million pixels. The boxes are huge so that only the cap of 512 can
  // limit the size, both without and with fitting.
  EXPECT_EQ(label.FitIn({1e6f, 1e6f}, 1000).pixelSize, 512);
  label.fitToBox = true;
  EXPECT_EQ(label.FitIn({1e9f, 1e9f}, 1000).pixelSize, 512);
}

TEST(TextTest, ANewTextOrBoxIsFittedAnew) {
  Text label;
  label.fitToBox = true;
  label.fontSize = 40;
  label.minFontSize = 10;
  label.text = "Menu";
  const Vec2 box{200, 60};
  const Text::Fit shortFit = label.FitIn(box, 1);
  EXPECT_EQ(shortFit.pixelSize, 40);

  // The same label is used throughout, so a fit carried over from the earlier text or box would
  // show up as a wrong size.
  label.SetText("Main menu and more");
  const Text::Fit longFit = label.FitIn(box, 1);
  EXPECT_LT(longFit.pixelSize, 40);

  EXPECT_GT(label.FitIn({400, 60}, 1).pixelSize, longFit.pixelSize);
  // Going back to the first box must give the earlier fit again, not the one for the wider box
  // asked for in between.
  EXPECT_EQ(label.FitIn(box, 1), longFit);
}

}  // namespace
}  // namespace meteors::testing
