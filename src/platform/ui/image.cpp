/*
 * Registers Image and binds its data fields to their names; the drawing itself is not done here.
 */
#include "platform/ui/image.h"

#include "platform/data/type_builder.h"

namespace meteors {

namespace {
const TypeRegistration<Image> registration;
}  // namespace

void Image::Describe(TypeBuilder<Image>& type) {
  type.Field<&Image::sprite>("sprite")
      .Field<&Image::color>("color")
      .Field<&Image::raycastTarget>("raycastTarget")
      .Field<&Image::preserveAspect>("preserveAspect");
}

}  // namespace meteors
