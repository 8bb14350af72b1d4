/*
 * Registers RectMask as a component type with no data fields of its own.
 */
#include "platform/ui/rect_mask.h"

#include "platform/data/type_builder.h"

namespace meteors {

namespace {
const TypeRegistration<RectMask> registration;
}  // namespace

void RectMask::Describe(TypeBuilder<RectMask>& /*type*/) {}

}  // namespace meteors
