#include "screens/destroy_after_time.h"

#include "platform/data/type_builder.h"
#include "platform/scene/world.h"

namespace meteors {

namespace {
const ComponentRegistration<DestroyAfterTime> registration("DestroyAfterTime");
}  // namespace

void DestroyAfterTime::Describe(TypeBuilder<DestroyAfterTime>& type) {
  type.Field("destroyTime", &DestroyAfterTime::destroyTime);
}

void DestroyAfterTime::OnStart() { Object().GetWorld()->Destroy(Object(), destroyTime); }

}  // namespace meteors
