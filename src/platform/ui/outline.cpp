/*
 * Registers the outline's colour and offset as data fields; the offset may be negative, to the
 * same extent as positive.
 */
#include "platform/ui/outline.h"

#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"

namespace meteors {

namespace {
const TypeRegistration<Outline> registration;
}  // namespace

void Outline::Describe(TypeBuilder<Outline>& type) {
  type.Field<&Outline::effectColor>("effectColor")
      .Field<&Outline::effectDistance>("effectDistance")
      .Within(-DataLimits::kPixelExtent, DataLimits::kPixelExtent);
}

}  // namespace meteors
