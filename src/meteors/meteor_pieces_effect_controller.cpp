/*
 * Schedules the removal of its own object once, at start, so no countdown has to be kept per
 * frame.
 */
#include "meteors/meteor_pieces_effect_controller.h"

#include "platform/data/type_builder.h"
#include "platform/scene/world.h"

namespace meteors {

namespace {

const TypeRegistration<MeteorPiecesEffectController> registration;

constexpr double kLifeSeconds = 0.5;

}  // namespace

void MeteorPiecesEffectController::OnStart() {
  Object().GetWorld()->Destroy(Object(), kLifeSeconds);
}

}  // namespace meteors
