/*
 * Checks that scene data reaches the fields of the layout components and that the layout uses the
 * size PixelPerfectCamera gives the camera. A scene is written as JSON, read back through
 * AssetLibrary, activated in an engine and run for one frame; positions and limits are then
 * compared with values worked out from the adjusted camera.
 */
#include <gtest/gtest.h>

#include "platform/assets/asset_folder.h"
#include "platform/assets/asset_library.h"
#include "platform/render/camera.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/scene_activation.h"
#include "screens/destroy_after_time.h"
#include "screens/destroy_out_of_screen.h"
#include "screens/pixel_perfect_camera.h"
#include "screens/relative_position.h"

namespace meteors {
namespace {

// Gives the first active object of that name, or null when there is none; inactive objects are not
// visited.
GameObject* Named(const World& world, const std::string& name) {
  GameObject* found = nullptr;
  world.ForEachActiveObject([&](GameObject& o) {
    if (!found && o.Name() == name) found = &o;
  });
  return found;
}

// The four layout components read from scene data by their field names, and a camera
// sized when the scene is created is the one the layout sees before its first frame.
TEST(LayoutSceneTest, ReadsTheLayoutComponentsAndLaysOutAgainstTheAdjustedCamera) {
  // These are statics shared by the whole process, so they are reset before activation; values
  // left by another test could otherwise change the camera's size.
  PixelPerfectCamera::adjustmentComplete = false;
  PixelPerfectCamera::pixelToUnits = 1;
  PixelPerfectCamera::scale = 1;
  AssetFolder folder;
  folder.Write("scenes/Layout.json", R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5},
                    {"type": "PixelPerfectCamera", "nativeResolution": [240, 320]}]},
    {"name": "Label", "components": [{"type": "RelativePosition", "distancePercX": 100,
      "distancePercY": 50, "fixedOffX": 1, "fixedOffY": 2, "directionUp": false,
      "directionRight": false}]},
    {"name": "Star", "components": [{"type": "DestroyOutOfScreen", "yPos": true,
      "yNeg": true, "xPos": true, "xNeg": true, "offsetX": 3, "offsetY": 4}]},
    {"name": "Spark", "components": [{"type": "DestroyAfterTime", "destroyTime": 2.5}]}]})");
  AssetLibrary library(folder.Path());
  Engine engine;
  ActivateScene(engine, library.ReadScene("Layout"));
  engine.RunFrame(1.0 / 60);

  const World& world = engine.GetWorld();
  const float size = Camera::Main(world)->orthographicSize;
  // Half the native height of 320, in place of the 5 in the scene data.
  EXPECT_FLOAT_EQ(size, 160);
  const Screen& screen = engine.GetScreen();
  const float halfWidth = size * screen.PixelWidth() / screen.PixelHeight();
  const Vec3 label = Named(world, "Label")->GetTransform().Position();
  // 100 percent of the half width plus the offset of 1, negative because directionRight is false.
  // On a 540 x 960 screen the half width is 160 * 540 / 960 = 90, giving -91; a layout done at the
  // old size of 5 would give about -3.8.
  EXPECT_FLOAT_EQ(label.x, -(1 + halfWidth));
  // 50 percent of the half height plus the offset of 2, so -(2 + 80) = -82.
  EXPECT_FLOAT_EQ(label.y, -(2 + size / 2));
  const auto& star = *Named(world, "Star")->GetComponent<DestroyOutOfScreen>();
  EXPECT_TRUE(star.yPos && star.yNeg && star.xPos && star.xNeg);
  EXPECT_FLOAT_EQ(star.offsetX, 3);
  EXPECT_FLOAT_EQ(star.offsetY, 4);
  EXPECT_FLOAT_EQ(star.maxX, halfWidth);
  EXPECT_FLOAT_EQ(star.minY, -size);
  EXPECT_FLOAT_EQ(Named(world, "Spark")->GetComponent<DestroyAfterTime>()->destroyTime, 2.5f);
}

}  // namespace
}  // namespace meteors
