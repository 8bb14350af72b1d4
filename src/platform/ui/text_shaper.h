#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/font_style.h"
#include "platform/ui/shaped_text.h"

namespace meteors {

// Turns logical UTF-8 text into shaped lines, the way it is read:
//  1. "\n" ends a paragraph. Each paragraph's base direction comes from its first strong
//     character (Arabic: right to left; Latin, or none: left to right).
//  2. With a wrapping width, a paragraph breaks at spaces into lines no wider than that
//     (a word wider than the whole line stands on a line of its own); spaces at a break
//     are dropped.
//  3. FriBidi resolves each line's embedding levels; the line is cut into runs of one
//     level and one font (Arabic letters take the Arabic font, other letters the Latin
//     one, digits and punctuation the font of their direction; a character with its marks
//     that this font lacks and the other has takes the other), and the runs are put in
//     visual order.
//  4. HarfBuzz shapes each run in its direction with its font: Arabic letters take their
//     joined forms, and a right-to-left run comes out in visual order.
// Invalid UTF-8 bytes become U+FFFD.
class TextShaper {
 public:
  // wrapWidth <= 0: no wrapping. lineSpacing multiplies the fonts' line height.
  static ShapedText Shape(std::string_view utf8, float pixelSize,
                          FontStyle style = FontStyle::Normal, float wrapWidth = 0,
                          float lineSpacing = 1);

  static std::u32string Decode(std::string_view utf8);
};

}  // namespace meteors
