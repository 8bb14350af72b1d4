/*
 * Checks which camera a world treats as its main one and how that camera turns viewport and screen
 * points into world points. Cameras are components on objects in an Engine's world, and the view
 * combines the object's position, the camera's orthographic size and that engine's screen. Main
 * and MainView are asked again after each change, so the tests also show that no earlier answer is
 * kept.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/render/screen.h"
#include "platform/runtime/engine.h"
#include "platform/scene/tags_and_layers.h"

namespace meteors {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  // The engine member is already built when this body runs. The tag has to be configured before
  // AddCamera puts it on an object.
  CameraTest() { TagsAndLayers::Configure({"Untagged", Camera::kMainTag.Name()}, {"Default"}); }

  Camera& AddCamera(const char* name, Vec3 position = {}, bool tagged = true) {
    GameObject& object = engine.GetWorld().CreateObject(name);
    object.GetTransform().SetPosition(position);
    if (tagged) object.SetTag(Camera::kMainTag);
    return *object.AddComponent<Camera>();
  }

  Engine engine;
};

TEST_F(CameraTest, WithoutACameraThereIsNoMainCameraAndTheDefaultView) {
  EXPECT_EQ(Camera::Main(engine.GetWorld()), nullptr);
  const CameraView view = Camera::MainView(engine.GetWorld());
  EXPECT_EQ(view.position, (Vec3{0, 0, 0}));
  EXPECT_EQ(view.orthographicSize, CameraView::kDefaultOrthographicSize);
  EXPECT_EQ(view.screenWidth, Screen::kDefaultWidth);
  EXPECT_EQ(view.screenHeight, Screen::kDefaultHeight);
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneOnAnActiveObjectTaggedMainCamera) {
  Camera& secondary = AddCamera("Minimap", {}, false);
  Camera& inactive = AddCamera("Parked");
  inactive.Object().SetActive(false);
  Camera& disabled = AddCamera("Off");
  disabled.SetEnabled(false);
  Camera& first = AddCamera("Main Camera");
  AddCamera("Another");
  EXPECT_EQ(Camera::Main(engine.GetWorld()), &first);

  // From here on the answer follows the order in which the objects were made, not the order in
  // which they became eligible: Off, made before Another, wins as soon as it is enabled, and
  // Minimap, made first, wins once it is tagged.
  first.Object().SetActive(false);
  EXPECT_NE(Camera::Main(engine.GetWorld()), &first);
  EXPECT_EQ(Camera::Main(engine.GetWorld())->Object().Name(), "Another");
  disabled.SetEnabled(true);
  EXPECT_EQ(Camera::Main(engine.GetWorld()), &disabled);
  secondary.Object().SetTag(Camera::kMainTag);
  EXPECT_EQ(Camera::Main(engine.GetWorld()), &secondary);
}

TEST_F(CameraTest, ConversionsFollowTheScreenSizeAndOrthographicSizeWrites) {
  Camera& camera = AddCamera("Main Camera", {0, 0, -10});
  // The orthographic size is half the height of the view, 5 by default, and the width follows from
  // the screen's shape: 5 * 540 / 960 = 2.8125.
  EXPECT_FLOAT_EQ(camera.ViewportToWorldPoint({1, 1, 0}).x, 5 * 540.0f / 960);
  camera.orthographicSize = 80;
  EXPECT_FLOAT_EQ(Camera::Main(engine.GetWorld())->ViewportToWorldPoint({1, 1, 0}).y, 80);
  EXPECT_FLOAT_EQ(Camera::Main(engine.GetWorld())->ViewportToWorldPoint({1, 1, 0}).x, 45);
  engine.GetScreen().Resize(960, 720);
  EXPECT_FLOAT_EQ(Camera::Main(engine.GetWorld())->ViewportToWorldPoint({1, 0, 0}).x,
                  80 * 960.0f / 720);
  // Screen y = 0 is the bottom edge, hence -80. The point's z is a distance from the camera, so 10
  // in front of z = -10 gives 0.
  EXPECT_FLOAT_EQ(Camera::Main(engine.GetWorld())->ScreenToWorldPoint({960, 0, 10}).y, -80);
  EXPECT_FLOAT_EQ(Camera::Main(engine.GetWorld())->ScreenToWorldPoint({960, 0, 10}).z, 0);
  EXPECT_EQ(Camera::MainView(engine.GetWorld()).orthographicSize, 80);
}

TEST_F(CameraTest, TheCameraFollowsItsObject) {
  Camera& camera = AddCamera("Main Camera");
  camera.GetTransform().SetPosition({3, 4, -10});
  EXPECT_EQ(Camera::MainView(engine.GetWorld()).position, (Vec3{3, 4, -10}));
  // (270, 480) is the middle of the 540x960 default screen, so it maps to the camera's own
  // position.
  EXPECT_FLOAT_EQ(camera.ScreenToWorldPoint({270, 480, 0}).x, 3);
  EXPECT_FLOAT_EQ(camera.ScreenToWorldPoint({270, 480, 0}).y, 4);
}

TEST_F(CameraTest, EachWorldHasItsOwnMainCameraSeenOnItsOwnScreen) {
  Camera& here = AddCamera("Main Camera");
  Engine other;
  other.GetScreen().Resize(960, 720);
  GameObject& object = other.GetWorld().CreateObject("Other Camera");
  object.SetTag(Camera::kMainTag);
  Camera& there = *object.AddComponent<Camera>();

  EXPECT_EQ(Camera::Main(engine.GetWorld()), &here);
  EXPECT_EQ(Camera::Main(other.GetWorld()), &there);
  EXPECT_EQ(here.View().screenWidth, Screen::kDefaultWidth);
  EXPECT_EQ(there.View().screenWidth, 960);
  // With no camera left the view falls back to its defaults, but still takes its size from this
  // world's screen.
  object.SetActive(false);
  EXPECT_EQ(Camera::MainView(other.GetWorld()).screenHeight, 720) << "the default view";
}

}  // namespace
}  // namespace meteors
