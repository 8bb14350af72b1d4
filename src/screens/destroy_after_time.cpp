/*
 * Hands the world its object together with the delay in OnStart, so the component keeps no
 * countdown and needs no OnFrame.
 */
#include "screens/destroy_after_time.h"

#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/scene/world.h"

namespace meteors {

namespace {
const TypeRegistration<DestroyAfterTime> registration;
}  // namespace

void DestroyAfterTime::Describe(TypeBuilder<DestroyAfterTime>& type) {
  // The limits are symmetric, so the data may also hold a negative delay.
  type.Field<&DestroyAfterTime::destroyTime>("destroyTime")
      .Within(-DataLimits::kSeconds, DataLimits::kSeconds);
}

void DestroyAfterTime::OnStart() { Object().GetWorld()->Destroy(Object(), destroyTime); }

}  // namespace meteors
