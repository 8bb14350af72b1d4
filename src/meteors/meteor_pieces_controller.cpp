/*
 * Widens the break effect's circle a little on every frame, in proportion to the frame's game
 * time, so the growth does not depend on the frame rate.
 */
#include "meteors/meteor_pieces_controller.h"

#include "platform/data/type_builder.h"
#include "platform/time/clock.h"

namespace meteors {

namespace {

const TypeRegistration<MeteorPiecesController> registration;

constexpr float kGrowthPerSecond = 0.5f;

}  // namespace

void MeteorPiecesController::Describe(TypeBuilder<MeteorPiecesController>& type) {
  type.Requires<CircleCollider2D>();
}

void MeteorPiecesController::OnStart() { effectCollider = GetComponent<CircleCollider2D>(); }

void MeteorPiecesController::OnFrame() {
  const auto frameSeconds = static_cast<float>(GetClock().DeltaTime());
  // A frame of 0.02 s adds 0.5 * 0.02 = 0.01 to the current radius.
  effectCollider->SetRadius(effectCollider->Radius() + kGrowthPerSecond * frameSeconds);
}

}  // namespace meteors
