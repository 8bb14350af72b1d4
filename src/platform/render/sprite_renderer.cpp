#include "platform/render/sprite_renderer.h"

#include "platform/data/type_builder.h"

namespace meteors {

namespace {
const ComponentRegistration<SpriteRenderer> registration("SpriteRenderer");
}  // namespace

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& type) {
  type.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder)
      .Field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit);
}

}  // namespace meteors
