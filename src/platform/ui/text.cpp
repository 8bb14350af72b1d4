#include "platform/ui/text.h"

#include "platform/data/type_builder.h"
#include "platform/ui/text_shaper.h"

namespace meteors {

namespace {
const TypeRegistration<Text> registration;
}  // namespace

void Text::Describe(TypeBuilder<Text>& type) {
  type.Field<&Text::text>("text")
      .Field<&Text::fontSize>("fontSize")
      .Field<&Text::fontStyle>("fontStyle")
      .Field<&Text::color>("color")
      .Field<&Text::alignment>("alignment")
      .Field<&Text::horizontalOverflow>("horizontalOverflow")
      .Field<&Text::lineSpacing>("lineSpacing")
      .Operation<&Text::SetText>("SetText");
}

Vec2 Text::PreferredSize() const {
  const ShapedText shaped =
      TextShaper::Shape(text, static_cast<float>(fontSize), fontStyle, 0, lineSpacing);
  return {shaped.Width(), shaped.Height()};
}

}  // namespace meteors
