/*
 * Hands its object to the world for delayed removal as it starts, so it needs no timer of its own.
 */
#include "meteors/collision_effect_controller.h"

#include "platform/data/type_builder.h"
#include "platform/scene/world.h"

namespace meteors {

namespace {

const TypeRegistration<CollisionEffectController> registration;

constexpr double kLifeSeconds = 1;

}  // namespace

void CollisionEffectController::OnStart() { Object().GetWorld()->Destroy(Object(), kLifeSeconds); }

}  // namespace meteors
