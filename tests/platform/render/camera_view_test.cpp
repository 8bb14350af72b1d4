/*
 * Checks the arithmetic between screen pixels, viewport fractions and world points on a plain view
 * value, with no engine or camera object. Each test runs for several screen shapes, while the
 * view's place and its half height of 80 stay fixed. The visible height is thus the same
 * throughout, and the width alone varies with the screen.
 */
#include "platform/render/camera_view.h"

#include <gtest/gtest.h>

#include <string>

#include "support/case_name.h"

namespace meteors {
namespace {

struct ScreenCase {
  const char* name;
  int width;
  int height;
};

class CameraViewTest : public ::testing::TestWithParam<ScreenCase> {
 protected:
  CameraView View() const {
    CameraView view;
    // An off-centre position, so that a conversion that forgets the camera's place or mixes up the
    // axes fails. With a half height of 80 the view reaches from -83 to 77 in y.
    view.position = {2, -3, -10};
    view.orthographicSize = 80;
    view.screenWidth = GetParam().width;
    view.screenHeight = GetParam().height;
    return view;
  }
  // The float comes first so that the division is not done in integers: 80 * 540 / 960 is 45.
  float HalfWidth() const { return 80.0f * GetParam().width / GetParam().height; }
};

void ExpectNear(Vec3 actual, Vec3 expected) {
  constexpr float kTolerance = 1e-3f;
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

TEST_P(CameraViewTest, ViewportCornersAreTheEdgesOfTheVisibleArea) {
  const CameraView view = View();
  ExpectNear(view.ViewportToWorldPoint({0, 0, 0}), {2 - HalfWidth(), -83, -10});
  ExpectNear(view.ViewportToWorldPoint({1, 0, 0}), {2 + HalfWidth(), -83, -10});
  ExpectNear(view.ViewportToWorldPoint({1, 1, 0}), {2 + HalfWidth(), 77, -10});
  // The point's z is added to the camera's, so 10 in front of a camera at -10 is world z 0.
  ExpectNear(view.ViewportToWorldPoint({0.5f, 0.5f, 10}), {2, -3, 0});
}

TEST_P(CameraViewTest, ScreenPixelsStartBottomLeftWithYUp) {
  const CameraView view = View();
  const float w = static_cast<float>(GetParam().width);
  const float h = static_cast<float>(GetParam().height);
  ExpectNear(view.ScreenToWorldPoint({0, 0, 10}), {2 - HalfWidth(), -83, 0});
  ExpectNear(view.ScreenToWorldPoint({w, h, 10}), {2 + HalfWidth(), 77, 0});
  ExpectNear(view.ScreenToWorldPoint({w / 2, h / 2, 10}), {2, -3, 0});
}

TEST_P(CameraViewTest, PixelsAreSquareInWorldUnits) {
  const CameraView view = View();
  const Vec3 origin = view.ScreenToWorldPoint({100, 100, 0});
  const Vec3 right = view.ScreenToWorldPoint({200, 100, 0});
  const Vec3 up = view.ScreenToWorldPoint({100, 200, 0});
  EXPECT_NEAR(right.x - origin.x, up.y - origin.y, 1e-3f);
  // The screen height covers 160 units, so at 960 pixels one unit takes 6 pixels and a distance of
  // 100 pixels is about 16.67 units in both directions.
  EXPECT_NEAR(right.x - origin.x, 100 / view.PixelsPerUnit(), 1e-3f);
  EXPECT_FLOAT_EQ(view.PixelsPerUnit(), GetParam().height / 160.0f);
}

TEST_P(CameraViewTest, WorldToScreenAndViewportUndoTheirInverses) {
  const CameraView view = View();
  // The points differ in z, so the depth has to survive the round trip too. On the 1080 by 2520
  // screen the left edge is at about -32.3, so x = -40 lies outside the view and must not be
  // clamped to it.
  for (const Vec3 world : {Vec3{0, 0, 0}, Vec3{-40, 70, 5}, Vec3{13.5f, -81, -10}}) {
    ExpectNear(view.ScreenToWorldPoint(view.WorldToScreenPoint(world)), world);
    ExpectNear(view.ViewportToWorldPoint(view.WorldToViewportPoint(world)), world);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraViewTest,
                         ::testing::Values(ScreenCase{"Portrait540x960", 540, 960},
                                           ScreenCase{"Portrait1080x1920", 1080, 1920},
                                           ScreenCase{"Landscape960x720", 960, 720},
                                           ScreenCase{"Tall21by9", 1080, 2520},
                                           ScreenCase{"Wide21by9", 2520, 1080}),
                         CaseName());

}  // namespace
}  // namespace meteors
