/*
 * Ties the component's fields to their names in data, with ranges on the two that need them.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"

namespace meteors {

namespace {
const TypeRegistration<SpriteRenderer> registration;
}  // namespace

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& type) {
  // Each Within follows the field it limits. SpriteQuad::Place divides by pixelsPerUnit, hence a
  // lower bound named for divisors.
  type.Field<&SpriteRenderer::sprite>("sprite")
      .Field<&SpriteRenderer::color>("color")
      .Field<&SpriteRenderer::flipX>("flipX")
      .Field<&SpriteRenderer::sortingOrder>("sortingOrder")
      .Within(-DataLimits::kSortingOrder, DataLimits::kSortingOrder)
      .Field<&SpriteRenderer::pixelsPerUnit>("pixelsPerUnit")
      .Within(DataLimits::kSmallestDivisor, DataLimits::kPixelExtent)
      .Field<&SpriteRenderer::coverView>("coverView");
}

}  // namespace meteors
