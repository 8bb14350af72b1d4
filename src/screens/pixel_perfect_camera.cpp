/*
 * The first OnCreate of the run derives the static scale factors from the screen height and sizes
 * the camera with them; a static flag makes later ones return early.
 */
#include "screens/pixel_perfect_camera.h"

#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace meteors {

namespace {
const TypeRegistration<PixelPerfectCamera> registration;
}  // namespace

void PixelPerfectCamera::Describe(TypeBuilder<PixelPerfectCamera>& type) {
  type.Field<&PixelPerfectCamera::nativeResolution>("nativeResolution")
      .Within(1, DataLimits::kPixelExtent);
}

void PixelPerfectCamera::OnCreate() {
  if (adjustmentComplete) return;
  Camera* camera = GetComponent<Camera>();
  if (camera && camera->IsOrthographic()) {
    const auto screenHeight = static_cast<float>(GetScreen().PixelHeight());
    scale = screenHeight / nativeResolution.y;
    // The factor builds up in a static, so a second pass would multiply it again.
    pixelToUnits *= scale;
    // With a native height of 160 and a screen of 1280 pixels, scale is 8 and the size is 640 / 8
    // = 80, half the native height.
    camera->orthographicSize = screenHeight * 0.5f / pixelToUnits;
  }
  // Done even without an orthographic camera: the run gets one attempt.
  adjustmentComplete = true;
}

}  // namespace meteors
