#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/data/field_codec.h"
#include "platform/math/color.h"
#include "platform/math/vec2.h"
#include "platform/scene/component.h"
#include "platform/ui/font_style.h"
#include "platform/ui/text_anchor.h"

namespace meteors {

template <class T>
class TypeBuilder;

// What a text does with a line longer than its rectangle is wide.
enum class HorizontalWrapMode { Wrap, Overflow };

template <>
struct EnumNames<HorizontalWrapMode> {
  static constexpr std::array<std::string_view, 2> names{"Wrap", "Overflow"};
};

// A text label. `text` is logical text in UTF-8, as it is typed: Arabic is shaped (joined
// letter forms) and right-to-left runs are put in visual order when it is drawn, so
// callers never reverse or shape anything. Each character gets the Latin or the Arabic
// font by its script; digits and punctuation follow the run they are in, unless that
// run's font lacks them (an em dash in Arabic) and the other font draws them.
//
// fontSize is in reference pixels of the canvas. Lines wrap at spaces to fit the
// rectangle's width (horizontalOverflow Wrap) and at "\n"; the block of lines is placed
// in the rectangle by `alignment`, and each line lines up by its horizontal part. Text
// that does not fit in height overflows above and below as the alignment puts it.
//
// With fitToBox the label keeps to its rectangle: a line wider than it, or a size taller
// than it, is drawn smaller, down to minFontSize, and only a text that still does not fit at that
// floor wraps (when horizontalOverflow is Wrap), so a label changes size before it breaks.
//
// Whatever the canvas's scale and the sizes asked for, no text is drawn smaller than
// kLegiblePixelSize screen pixels (capitals some 11 pixels tall): a small screen gets text
// that wraps or needs a larger box, never text too small to read.
//
// Setting the same text every frame is free: drawn text is cached by its content, size
// and wrapping width, and the colour is applied when it is drawn.
class Text : public Component {
 public:
  static constexpr int kLegiblePixelSize = 16;

  static void Describe(TypeBuilder<Text>& type);

  const std::string& GetText() const { return text; }
  void SetText(std::string value) { text = std::move(value); }

  // How the text is drawn in a rectangle of `box` screen pixels, at `scale` screen pixels
  // per reference pixel. The last answer is kept, so asking every frame costs nothing
  // while the text and its box stay the same.
  struct Fit {
    int pixelSize = 0;
    int wrapWidth = 0;  // screen pixels; 0 for none
    bool operator==(const Fit&) const = default;
  };
  Fit FitIn(Vec2 box, float scale) const;

  // Size of the text on one line per "\n" (no wrapping), in reference pixels.
  Vec2 PreferredSize() const;

  std::string text;
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  Color color{0.196f, 0.196f, 0.196f, 1};
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  // Multiplies the fonts' own line height.
  float lineSpacing = 1;
  bool fitToBox = false;
  int minFontSize = 10;

 private:
  struct FitQuestion {
    int fontSize = 0;
    int minFontSize = 0;
    FontStyle fontStyle = FontStyle::Normal;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    float lineSpacing = 0;
    Vec2 box;
    float scale = 0;
    bool operator==(const FitQuestion&) const = default;
  };
  Fit Shrink(int largest, int smallest, Vec2 box, int wrapWidth) const;

  mutable FitQuestion asked_;
  mutable std::string askedText_;
  mutable Fit answer_;
  mutable bool answered_ = false;
};

}  // namespace meteors
