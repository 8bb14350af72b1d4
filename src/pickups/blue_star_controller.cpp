/*
 * Moves a star by advancing an unseen centre and placing the star beside it, at an offset taken
 * from a sine of game time.
 */
#include "pickups/blue_star_controller.h"

#include <cmath>

#include "platform/data/type_builder.h"
#include "platform/time/clock.h"

namespace meteors {

namespace {
const TypeRegistration<BlueStarController> registration;
}  // namespace

void BlueStarController::OnStart() { CentrePath(); }

void BlueStarController::OnFrame() {
  if (centreAtNextFrame) CentrePath();
  const Clock& clock = GetClock();
  const auto frameSeconds = static_cast<float>(clock.DeltaTime());
  pos = pos + Vec3(GetTransform().Up()) * (frameSeconds * moveSpeed);
  const auto swing = static_cast<float>(std::sin(clock.GameTime() * frequency)) * magnitude;
  // The swing is added to the centre and never stored in it, so the offsets do not pile up from
  // frame to frame.
  GetTransform().SetPosition(pos + axis * swing);
}

void BlueStarController::Restart() {
  SetEnabled(true);
  centreAtNextFrame = true;
}

void BlueStarController::CentrePath() {
  pos = GetTransform().Position();
  axis = Vec3(GetTransform().Right());
  centreAtNextFrame = false;
}

}  // namespace meteors
