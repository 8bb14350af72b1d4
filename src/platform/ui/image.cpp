#include "platform/ui/image.h"

#include "platform/data/type_builder.h"

namespace meteors {

namespace {
const ComponentRegistration<Image> registration("Image");
}  // namespace

void Image::Describe(TypeBuilder<Image>& type) {
  type.Field("sprite", &Image::sprite)
      .Field("color", &Image::color)
      .Field("raycastTarget", &Image::raycastTarget)
      .Field("preserveAspect", &Image::preserveAspect);
}

}  // namespace meteors
