#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/ui/text_shaper.h"

namespace meteors {

namespace {
const TypeRegistration<Text> registration;
// Drawn larger, a text's picture would take more memory than any screen could show of it (a
// canvas scaled up a thousand times, say).
constexpr int kLargestPixelSize = 512;
}  // namespace

void Text::Describe(TypeBuilder<Text>& type) {
  type.Field<&Text::text>("text")
      .Field<&Text::fontSize>("fontSize")
      .Within(0, DataLimits::kFontSize)
      .Field<&Text::fontStyle>("fontStyle")
      .Field<&Text::color>("color")
      .Field<&Text::alignment>("alignment")
      .Field<&Text::horizontalOverflow>("horizontalOverflow")
      .Field<&Text::lineSpacing>("lineSpacing")
      .Within(0, DataLimits::kFraction)
      .Field<&Text::fitToBox>("fitToBox")
      .Field<&Text::minFontSize>("minFontSize")
      .Within(0, DataLimits::kFontSize)
      .Operation<&Text::SetText>("SetText");
}

Text::Fit Text::FitIn(Vec2 box, float scale) const {
  const int designed = std::clamp(static_cast<int>(std::lround(fontSize * scale)),
                                  kLegiblePixelSize, kLargestPixelSize);
  const int wrapWidth = horizontalOverflow == HorizontalWrapMode::Wrap
                            ? std::max(1, static_cast<int>(std::lround(box.x)))
                            : 0;
  if (!fitToBox) return {designed, wrapWidth};
  const FitQuestion question{fontSize,    minFontSize, fontStyle, horizontalOverflow,
                             lineSpacing, box,         scale};
  if (answered_ && question == asked_ && askedText_ == text) return answer_;
  const int floor =
      std::clamp(static_cast<int>(std::lround(minFontSize * scale)), kLegiblePixelSize, designed);
  answer_ = Shrink(designed, floor, box, wrapWidth);
  asked_ = question;
  askedText_ = text;
  answered_ = true;
  return answer_;
}

// The largest size in [smallest, largest] at which the unwrapped text fits the box; at the
// floor a text still too wide wraps at wrapWidth.
Text::Fit Text::Shrink(int largest, int smallest, Vec2 box, int wrapWidth) const {
  // The height test is the size itself, about the ink of a line: the fonts' line height
  // adds leading (much of it for Arabic) that may overlap the box's edges unseen.
  const auto widthAt = [&](int size) {
    return TextShaper::Shape(text, static_cast<float>(size), fontStyle, 0, lineSpacing).Width();
  };
  const auto fits = [&](int size, float width) {
    return width <= box.x && static_cast<float>(size) <= box.y;
  };
  float width = widthAt(largest);
  if (fits(largest, width) || largest <= smallest) {
    return {largest, width <= box.x ? 0 : wrapWidth};
  }
  // Glyphs grow about in proportion to the size, so the ratio lands at or next to the
  // answer and the walk down takes a step or two.
  const float ratio =
      std::min(width > 0 ? box.x / width : 1.0f, box.y / static_cast<float>(largest));
  int size = std::clamp(static_cast<int>(std::floor(static_cast<float>(largest) * ratio)), smallest,
                        largest - 1);
  width = widthAt(size);
  while (!fits(size, width) && size > smallest) width = widthAt(--size);
  return {size, width <= box.x ? 0 : wrapWidth};
}

Vec2 Text::PreferredSize() const {
  const ShapedText shaped =
      TextShaper::Shape(text, static_cast<float>(fontSize), fontStyle, 0, lineSpacing);
  return {shaped.Width(), shaped.Height()};
}

}  // namespace meteors
