/*
 * Adds a camera and the pixel perfect component to an object and checks the resulting size and
 * shared scale. The work happens while the component is being created, so no test runs a frame,
 * and the screen must have its size beforehand. Static values carry the scale and the done flag
 * from one camera to the next.
 */
#include "screens/pixel_perfect_camera.h"

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/runtime/engine.h"
#include "support/case_name.h"

namespace meteors {
namespace {

// The adjustment is once per run: each test starts the run afresh through the public
// static values.
class PixelPerfectCameraTest : public ::testing::Test {
 protected:
  PixelPerfectCameraTest() {
    PixelPerfectCamera::adjustmentComplete = false;
    PixelPerfectCamera::pixelToUnits = 1;
    PixelPerfectCamera::scale = 1;
  }

  // A camera of the editor's size, then the component on the same object.
  Camera& AddCamera(float editorSize, float nativeHeight = 160) {
    GameObject& object = engine.GetWorld().CreateObject("Main Camera");
    auto* camera = object.AddComponent<Camera>();
    camera->orthographicSize = editorSize;
    // Built apart from the object so that the native height is in place before adding it triggers
    // the adjustment.
    auto component = std::make_unique<PixelPerfectCamera>();
    component->nativeResolution.y = nativeHeight;
    object.AddComponent(std::move(component));
    return *camera;
  }

  Engine engine;
};

struct ScreenCase {
  const char* name;
  int screenHeight;
  float nativeHeight;
  float scale;
  float orthographicSize;
};

class PixelPerfectCameraScreenTest : public PixelPerfectCameraTest,
                                     public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(PixelPerfectCameraScreenTest, SizesTheCameraFromTheScreenHeight) {
  const ScreenCase& c = GetParam();
  // Keeps a 9:16 portrait shape, 1080 x 1920 for the first case. The expected values follow from
  // the height alone.
  engine.GetScreen().Resize(c.screenHeight * 9 / 16, c.screenHeight);

  const Camera& camera = AddCamera(5, c.nativeHeight);

  EXPECT_TRUE(PixelPerfectCamera::adjustmentComplete);
  EXPECT_FLOAT_EQ(PixelPerfectCamera::scale, c.scale);
  EXPECT_FLOAT_EQ(PixelPerfectCamera::pixelToUnits, c.scale);
  EXPECT_FLOAT_EQ(camera.orthographicSize, c.orthographicSize);
}

// The scale is screen height over native height, and the size is half the screen height over that
// scale. 1920 / 160 = 12 and 960 / 12 = 80; 720 / 160 = 4.5 and 360 / 4.5 = 80. The size is thus
// half the native height on any screen, which is why 320 gives 160.
INSTANTIATE_TEST_SUITE_P(Screens, PixelPerfectCameraScreenTest,
                         ::testing::Values(ScreenCase{"Height1920Native160", 1920, 160, 12, 80},
                                           ScreenCase{"Height720Native160", 720, 160, 4.5f, 80},
                                           ScreenCase{"Height960Native320", 960, 320, 3, 160}),
                         CaseName());

TEST_F(PixelPerfectCameraTest, TheDefaultNativeResolutionIs240By160) {
  EXPECT_EQ(PixelPerfectCamera().nativeResolution, (Vec2{240, 160}));
}

TEST_F(PixelPerfectCameraTest, ACameraCreatedLaterInTheRunKeepsItsEditorSize) {
  engine.GetScreen().Resize(1080, 1920);
  AddCamera(5);

  // Were it adjusted as well, this camera would end at 80 like the first one.
  const Camera& later = AddCamera(7);

  EXPECT_FLOAT_EQ(later.orthographicSize, 7);
  EXPECT_FLOAT_EQ(PixelPerfectCamera::scale, 12);
  EXPECT_FLOAT_EQ(PixelPerfectCamera::pixelToUnits, 12);
}

TEST_F(PixelPerfectCameraTest, AnObjectWithoutACameraStillUsesUpTheAdjustment) {
  engine.GetWorld().CreateObject("Empty").AddComponent<PixelPerfectCamera>();

  // The flag is set even though there was nothing to size, and the scale stays at 1. The camera
  // added afterwards therefore keeps its 5, so the component must not stand on an object without a
  // camera if a later one is to be adjusted.
  EXPECT_TRUE(PixelPerfectCamera::adjustmentComplete);
  EXPECT_FLOAT_EQ(PixelPerfectCamera::scale, 1);
  EXPECT_FLOAT_EQ(AddCamera(5).orthographicSize, 5);
}

}  // namespace
}  // namespace meteors
