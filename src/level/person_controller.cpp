/*
 * Moves a person sideways at a steady speed and gives it back to the pool beyond a marker. The
 * direction is set from outside through SetDirection, and decides both the sign of the step and
 * which marker is tested.
 */
#include "level/person_controller.h"

#include "core/game_names.h"
#include "core/game_pool_object_utility.h"
#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace meteors {

namespace {
const TypeRegistration<PersonController> registration;
}  // namespace

void PersonController::Describe(TypeBuilder<PersonController>& type) {
  // Walks until past the scene's "PPL_Right_Destroyer" or "PPL_Left_Destroyer" marker,
  // found by tag when the person is made.
  type.Field<&PersonController::speed>("speed")
      .Within(-DataLimits::kSpeed, DataLimits::kSpeed)
      .NeedsTaggedInScene(GameTags::kPplRightDestroyer)
      .NeedsTaggedInScene(GameTags::kPplLeftDestroyer);
}

void PersonController::OnCreate() {
  const World& world = *Object().GetWorld();
  rightDestroyer = world.FindWithTag(GameTags::kPplRightDestroyer);
  leftDestroyer = world.FindWithTag(GameTags::kPplLeftDestroyer);
}

void PersonController::OnFrame() {
  const auto frameSeconds = static_cast<float>(GetClock().DeltaTime());
  // At speed 3 a frame of 0.02 seconds makes a step of 0.06 units.
  const float step = speed * frameSeconds;
  GetTransform().TranslateOwnAxes({direction ? step : -step, 0});
  if (IsPastItsMarker(GetTransform().Position().x)) GamePoolObjectUtility::Destroy(Object());
}

bool PersonController::IsPastItsMarker(float x) const {
  // Only the marker ahead is tested. Both are used without a null check, so the scene has to hold
  // them, as Describe demands.
  if (direction) return x > rightDestroyer->GetTransform().Position().x;
  return x < leftDestroyer->GetTransform().Position().x;
}

}  // namespace meteors
