#include "platform/ui/outline.h"

#include "platform/data/type_builder.h"

namespace meteors {

namespace {
const ComponentRegistration<Outline> registration("Outline");
}  // namespace

void Outline::Describe(TypeBuilder<Outline>& type) {
  type.Field("effectColor", &Outline::effectColor)
      .Field("effectDistance", &Outline::effectDistance);
}

}  // namespace meteors
