#include "platform/ui/text_shaper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/font_library.h"
#include "support/case_name.h"

namespace meteors {
namespace {

constexpr float kSize = 32;

// The glyph drawing the character at `cluster` (the first one, for a ligature's parts).
const PlacedGlyph& GlyphOf(const ShapedLine& line, std::uint32_t cluster) {
  // The search runs in the line's glyph order, which is left to right on screen, not reading
  // order.
  const auto found = std::ranges::find(line.glyphs, cluster, &PlacedGlyph::cluster);
  EXPECT_NE(found, line.glyphs.end()) << "no glyph for character " << cluster;
  return *found;
}

// Shapes the letter as a text of its own, where it has no neighbour to join. It must come out as
// exactly one glyph, otherwise a single glyph number could not stand for its form. Glyph numbers
// compare only within one font, so callers pass letters of the same script as the word under test.
std::uint32_t IsolatedGlyph(const char* letter) {
  const ShapedText alone = TextShaper::Shape(letter, kSize);
  EXPECT_EQ(alone.lines.at(0).glyphs.size(), 1u);
  return alone.lines.at(0).glyphs.at(0).glyph;
}

TEST(FontLibraryTest, FindsNotoSansForLatinAndANotoArabicFontForArabic) {
  const FontLibrary::Font* latin = FontLibrary::Shared().Get(FontScript::Latin, FontStyle::Normal);
  const FontLibrary::Font* arabic =
      FontLibrary::Shared().Get(FontScript::Arabic, FontStyle::Normal);
  ASSERT_NE(latin, nullptr);
  ASSERT_NE(arabic, nullptr);
  EXPECT_EQ(latin->family, "Noto Sans");
  // Either family will do, and the message prints the one found if it is neither.
  EXPECT_TRUE(arabic->family == "Noto Sans Arabic" || arabic->family == "Noto Naskh Arabic")
      << arabic->family;
  const FontLibrary::Font* bold = FontLibrary::Shared().Get(FontScript::Latin, FontStyle::Bold);
  ASSERT_NE(bold, nullptr);
  // A different file shows that the style picks another face; comparing families would not tell
  // bold from normal.
  EXPECT_NE(bold->file, latin->file);
}

TEST(TextShaperTest, ArabicLettersTakeTheFormsOfTheirPlaceInTheWord) {
  // "ابدأ": alef stands alone (it never joins to the next letter), beh joins the dal after
  // it (initial form), dal joins the beh before it (final form), alef with hamza follows a
  // dal, which does not join forwards, so it stands alone again.
  const ShapedText word = TextShaper::Shape("ابدأ", kSize);
  ASSERT_EQ(word.lines.size(), 1u);
  const ShapedLine& line = word.lines[0];
  EXPECT_EQ(GlyphOf(line, 0).glyph, IsolatedGlyph("ا"));
  EXPECT_NE(GlyphOf(line, 1).glyph, IsolatedGlyph("ب"));
  EXPECT_NE(GlyphOf(line, 2).glyph, IsolatedGlyph("د"));
  EXPECT_EQ(GlyphOf(line, 3).glyph, IsolatedGlyph("أ"));

  // Beh at the start, middle and end of a word: three forms, none of them the isolated one.
  const ShapedLine beh = TextShaper::Shape("ببب", kSize).lines.at(0);
  const std::vector<std::uint32_t> forms{GlyphOf(beh, 0).glyph, GlyphOf(beh, 1).glyph,
                                         GlyphOf(beh, 2).glyph};
  EXPECT_NE(forms[0], forms[1]);
  EXPECT_NE(forms[1], forms[2]);
  EXPECT_NE(forms[0], forms[2]);
  EXPECT_EQ(std::ranges::count(forms, IsolatedGlyph("ب")), 0);
}

// Clusters 0 to 5 are the letters, 6 is the colon, 7 the space, and 8 to 10 the digits.
TEST(TextShaperTest, ArabicRunsRightToLeftAndDigitsInsideItLeftToRight) {
  // "النقاط: 120": seven Arabic characters and a colon, a space, then three digits.
  const ShapedText text = TextShaper::Shape("النقاط: 120", kSize);
  ASSERT_EQ(text.lines.size(), 1u);
  const ShapedLine& line = text.lines[0];
  EXPECT_TRUE(line.rightToLeft);
  std::vector<std::uint32_t> digits;
  std::vector<std::uint32_t> letters;
  // Both start values lie outside the line, so the first digit and the first letter replace them.
  // If no digit were found, the comparison of the digit list would fail.
  float rightmostDigit = -1;
  float leftmostLetter = 1e9f;
  for (const PlacedGlyph& glyph : line.glyphs) {
    // The colon and the space fall in neither branch, so the test does not fix their place or
    // font.
    if (glyph.cluster >= 8) {
      digits.push_back(glyph.cluster);
      rightmostDigit = std::max(rightmostDigit, glyph.x);
      EXPECT_EQ(glyph.font, FontScript::Latin);
    } else if (glyph.cluster <= 5) {
      letters.push_back(glyph.cluster);
      leftmostLetter = std::min(leftmostLetter, glyph.x);
      EXPECT_EQ(glyph.font, FontScript::Arabic);
    }
  }
  EXPECT_EQ(digits, (std::vector<std::uint32_t>{8, 9, 10})) << "1, 2, 0 from the left";
  // Descending order allows equal neighbours, so a letter drawn by several glyphs would still
  // pass.
  EXPECT_TRUE(std::ranges::is_sorted(letters, std::greater<>())) << "first letter rightmost";
  EXPECT_LT(rightmostDigit, leftmostLetter) << "the number is read after the word, on its left";
  EXPECT_EQ(line.glyphs.front().cluster, 8u);
}

TEST(TextShaperTest, ALatinParagraphKeepsAnArabicWordInItsOwnOrder) {
  // "Stars نجمة ok": Latin first, so the paragraph runs left to right.
  const ShapedLine line = TextShaper::Shape("Stars نجمة ok", kSize).lines.at(0);
  EXPECT_FALSE(line.rightToLeft);
  std::vector<std::uint32_t> order;
  for (const PlacedGlyph& glyph : line.glyphs) order.push_back(glyph.cluster);
  // The word's letters are clusters 6 to 9, so from the left they read 9, 8, 7, 6. The range
  // checked below covers the first three of them; in left-to-right order it would be 9, 10, 11 and
  // fail.
  const auto wordStart = std::ranges::find(order, 9u);  // the word's last letter, leftmost
  ASSERT_NE(wordStart, order.end());
  EXPECT_EQ(order.front(), 0u);
  EXPECT_EQ(order.back(), 12u);
  EXPECT_TRUE(std::is_sorted(wordStart, wordStart + 3, std::greater<>()));
}

// A line where some characters are missing from the font of the run they stand in.
struct FallbackCase {
  const char* name;
  const char* text;
  // The characters (code point indices) each glyph draws, from the left.
  std::vector<std::uint32_t> visualOrder;
  // Characters drawn by the Latin font's glyph of another character, alone: the fallback's
  // own glyph, or the mirrored form of a bracket.
  std::vector<std::pair<std::uint32_t, const char*>> drawnAs;
};

class TextShaperFallbackTest : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(TextShaperFallbackTest, NoGlyphIsMissingAndTheLineKeepsItsOrder) {
  const FallbackCase& c = GetParam();
  const ShapedText text = TextShaper::Shape(c.text, kSize);
  ASSERT_EQ(text.lines.size(), 1u);
  const ShapedLine& line = text.lines[0];
  std::vector<std::uint32_t> order;
  for (const PlacedGlyph& glyph : line.glyphs) {
    order.push_back(glyph.cluster);
    EXPECT_NE(glyph.glyph, 0u) << "character " << glyph.cluster << " shows the missing glyph";
  }
  EXPECT_EQ(order, c.visualOrder);
  for (const auto& [cluster, character] : c.drawnAs) {
    const PlacedGlyph& glyph = GlyphOf(line, cluster);
    EXPECT_EQ(glyph.font, FontScript::Latin) << "character " << cluster;
    EXPECT_EQ(glyph.glyph, IsolatedGlyph(character)) << "character " << cluster;
  }
  float pen = 0;
  for (const PlacedGlyph& glyph : line.glyphs) pen += glyph.advance;
  EXPECT_FLOAT_EQ(line.width, pen);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TextShaperFallbackTest,
    ::testing::Values(
        // The dash between two Arabic words reads right to left with them.
        FallbackCase{"ArabicWithAnEmDash",
                     "أخطأت — حاول",
                     {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
                     {{6, "—"}}},
        // The number reads left to right; the sign before it goes on its right, where the
        // right-to-left reading meets it first.
        FallbackCase{"ArabicWithLatinDigitsAndAPlus",
                     "لديك +25 نجمة",
                     {12, 11, 10, 9, 8, 6, 7, 5, 4, 3, 2, 1, 0},
                     {{5, "+"}, {6, "2"}, {7, "5"}}},
        // Between two Arabic words in a Latin line the dash belongs to the Arabic stretch.
        FallbackCase{"EnglishWithArabicWordsAroundADash",
                     "Words بيت — باب here",
                     {0, 1, 2, 3, 4, 5, 14, 13, 12, 11, 10, 9, 8, 7, 6, 15, 16, 17, 18, 19},
                     {{10, "—"}}},
        // Right to left, the opening bracket takes the closing one's shape and the other way.
        FallbackCase{"ArabicWithBrackets",
                     "نجوم (خمس)",
                     {9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
                     {{5, ")"}, {9, "("}}}),
    CaseName{});

TEST(TextShaperTest, AMarkGoesToTheFontThatDrawsItWithTheCharacterItSitsOn) {
  // Both fonts have the full stop, only the Latin one the acute accent on it: the two are
  // drawn together from the Latin font, not split between two fonts.
  const ShapedLine line = TextShaper::Shape("ب .\u0301", kSize).lines.at(0);
  ASSERT_EQ(line.glyphs.size(), 4u) << "letter, space, stop and accent";
  for (const PlacedGlyph& glyph : line.glyphs) {
    EXPECT_NE(glyph.glyph, 0u) << glyph.cluster;
    // The accent's glyph belongs to the stop's cluster.
    if (glyph.cluster >= 2) {
      EXPECT_EQ(glyph.font, FontScript::Latin) << glyph.cluster;
    }
  }
  EXPECT_EQ(GlyphOf(line, 0).font, FontScript::Arabic);
}

TEST(TextShaperTest, WrapsAtSpacesWithinTheWidthAndBreaksAtNewlines) {
  const std::string paragraph = "المس النيزك لإيقافه، ثم اسحب إصبعك لرميه على النيازك الأخرى";
  const ShapedText single = TextShaper::Shape(paragraph, kSize);
  ASSERT_EQ(single.lines.size(), 1u);
  // Two lines of this width hold at most 0.8 of the text, so at least three are needed.
  const float width = single.Width() / 2.5f;
  const ShapedText wrapped = TextShaper::Shape(paragraph, kSize, FontStyle::Normal, width);
  EXPECT_GE(wrapped.lines.size(), 3u);
  std::size_t glyphs = 0;
  for (const ShapedLine& line : wrapped.lines) {
    EXPECT_LE(line.width, width);
    EXPECT_TRUE(line.rightToLeft);
    glyphs += line.glyphs.size();
  }
  const std::size_t spaces = std::ranges::count(TextShaper::Decode(paragraph), U' ');
  // Each break drops one space: three lines have two breaks, so their glyphs plus 2 give the count
  // of the single line.
  EXPECT_EQ(glyphs + wrapped.lines.size() - 1, single.lines[0].glyphs.size())
      << "every character shows once; only the spaces at breaks go";
  // With more spaces than lines, some lines must hold several words, so the text was not simply
  // broken at each space.
  EXPECT_GT(spaces, wrapped.lines.size());

  const ShapedText lines = TextShaper::Shape("one\ntwo\n", kSize, FontStyle::Normal, 1000);
  // The newline at the end opens a third line, which has no glyphs but still counts in the height.
  ASSERT_EQ(lines.lines.size(), 3u);
  EXPECT_TRUE(lines.lines[2].glyphs.empty());
  EXPECT_FLOAT_EQ(lines.Height(), 3 * lines.lineHeight);

  const ShapedText tooLong = TextShaper::Shape("unbreakable", kSize, FontStyle::Normal, 5);
  EXPECT_EQ(tooLong.lines.size(), 1u) << "a word wider than the line stands alone";
}

TEST(TextShaperTest, DecodesUtf8AndReplacesBrokenBytes) {
  // Sequences of one to four bytes. For d8 a8, the low five bits of the first byte give 0x18 and
  // the low six of the second 0x28, and 0x18 * 64 + 0x28 is 0x0628.
  EXPECT_EQ(TextShaper::Decode("a\xd8\xa8\xe2\x80\x94\xf0\x9f\x8c\xa0"),
            (std::u32string{U'a', 0x0628, 0x2014, 0x1F320}));
  // A sequence cut off by the end of the text becomes one replacement character.
  EXPECT_EQ(TextShaper::Decode("x\xd8"), (std::u32string{U'x', 0xFFFD}));
  // The literal is split because a hex escape takes as many hex digits as follow, and b is one of
  // them.
  EXPECT_EQ(TextShaper::Decode("\xff"
                               "b"),
            (std::u32string{0xFFFD, U'b'}));
  EXPECT_TRUE(TextShaper::Shape("", kSize).lines.empty());
}

TEST(TextShaperTest, SizesScaleWithThePixelSize) {
  const ShapedText small = TextShaper::Shape("Play العب", 20);
  const ShapedText large = TextShaper::Shape("Play العب", 40);
  EXPECT_GT(small.Width(), 0);
  EXPECT_NEAR(large.Width() / small.Width(), 2, 0.05);
  EXPECT_NEAR(large.lineHeight / small.lineHeight, 2, 0.05);
}

}  // namespace
}  // namespace meteors
