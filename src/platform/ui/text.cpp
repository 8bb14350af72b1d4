#include "platform/ui/text.h"

#include "platform/data/type_builder.h"
#include "platform/ui/text_shaper.h"

namespace meteors {

namespace {
const ComponentRegistration<Text> registration("Text");
}  // namespace

void Text::Describe(TypeBuilder<Text>& type) {
  type.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("fontStyle", &Text::fontStyle)
      .Field("color", &Text::color)
      .Field("alignment", &Text::alignment)
      .Field("horizontalOverflow", &Text::horizontalOverflow)
      .Field("lineSpacing", &Text::lineSpacing)
      .Operation("SetText", &Text::SetText);
}

Vec2 Text::PreferredSize() const {
  const ShapedText shaped =
      TextShaper::Shape(text, static_cast<float>(fontSize), fontStyle, 0, lineSpacing);
  return {shaped.Width(), shaped.Height()};
}

}  // namespace meteors
