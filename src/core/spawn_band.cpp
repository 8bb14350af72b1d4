/*
 * Turns the main camera's view into a horizontal world range.
 */
#include "core/spawn_band.h"

#include "platform/render/camera.h"

namespace meteors {

SpawnBand SpawnBand::OfMainView(float inset) {
  const CameraView view = Camera::MainView();
  // View edges at -3 and 3 with an inset of 0.5 give -2.5 to 2.5.
  return {view.ViewportToWorldPoint({0, 0, 0}).x + inset,
          view.ViewportToWorldPoint({1, 0, 0}).x - inset};
}

}  // namespace meteors
