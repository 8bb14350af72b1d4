/*
 * Turns the view's left and right edges into world x values, each moved inward: edges -5 and 5
 * with inset 1 give -4 to 4.
 */
#include "core/spawn_band.h"

#include "platform/render/camera.h"

namespace meteors {

SpawnBand SpawnBand::OfMainView(const World& world, float inset) {
  const CameraView view = Camera::MainView(world);
  return {view.ViewportToWorldPoint({0, 0, 0}).x + inset,
          view.ViewportToWorldPoint({1, 0, 0}).x - inset};
}

}  // namespace meteors
