/*
 * Checks that sprites which stay put can be drawn from one composed picture without changing a
 * pixel. Each frame moves something in front, draws with a long-lived renderer and counts the
 * pixels that differ from a first drawing, which has no earlier frames to lean on. The renderer's
 * backdrop must hold nothing until the sprites have settled, then report how many it holds and how
 * often it composed. Changes to the scene must drop the held picture at once and lead to a new
 * one, and real art is tried through OpenGL as well.
 */
#include "platform/render/static_backdrop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/assets/asset_folder.h"
#include "platform/render/camera.h"
#include "platform/render/gl_frames.h"
#include "platform/render/offscreen_canvas.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprite_stage.h"
#include "platform/render/window.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/renderer.h"
#include "platform/scene/tags_and_layers.h"
#include "support/case_name.h"

namespace meteors {
namespace {

// Frame counts below are written in terms of this constant, so they follow the backdrop when its
// settling time changes.
constexpr int kSettled = StaticBackdrop::kSettleFrames;

// Partly clear and partly see-through, so whatever lies behind shows in the result and a mistake
// in blending or order changes pixels.
constexpr const char* kHalves =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
    R"(<rect width="50" height="100" fill="#ff0000"/>)"
    R"(<circle cx="75" cy="50" r="25" fill="#0000ff" fill-opacity="0.7"/></svg>)";
constexpr const char* kSky =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="500" height="250" viewBox="0 0 500 250">)"
    R"(<rect width="500" height="250" fill="#204080"/><circle cx="120" cy="60" r="40" )"
    R"(fill="#ffffff" fill-opacity="0.5"/></svg>)";

// A 200 x 100 screen seeing 4 x 2 world units: a sky over the whole screen and a picture
// at the back that stay put, and one in front that turns and moves every frame.
class StaticBackdropTest : public ::testing::Test, public testing::SpriteStage {
 public:
  // The sorting orders put the sky at -10, the hill at -5 and the mover at 5. The mover has to
  // stay in front, because only sprites behind everything that moves can share one picture.
  StaticBackdropTest() {
    folder.Write("sprites/halves.svg", kHalves);
    folder.Write("sprites/sky.svg", kSky);
    camera = &AddCamera();
    sky = &AddSprite("sky", {0, 0, 0}, -10);
    hill = &AddSprite("halves", {-1, -0.5f, 0}, -5);
    mover = &AddSprite("halves", {0, 0, 0}, 5);
  }

  // Moves the front picture, then draws: the pixels that differ from a first drawing.
  std::size_t Frame() {
    // The counter rises before it is used, so the mover has a new place and angle on every call
    // and never settles. Frames must therefore go through here and not through the renderer
    // directly.
    ++frame;
    mover->GetTransform().SetPosition({-1.5f + 0.05f * frame, 0.3f, 0});
    mover->GetTransform().SetRotation(7.0f * frame);
    return testing::DifferencesFromFirstDrawing(canvas.SdlRenderer(), renderer, engine.GetWorld());
  }

  void Frames(int count) {
    // A failed assertion leaves this helper only, not the test that called it; the frame number in
    // the message tells where the pixels parted.
    for (int i = 0; i < count; ++i) ASSERT_EQ(Frame(), 0u) << "frame " << frame;
  }

  Camera* camera = nullptr;
  SpriteRenderer* sky = nullptr;
  SpriteRenderer* hill = nullptr;
  SpriteRenderer* mover = nullptr;
  int frame = 0;
};

TEST_F(StaticBackdropTest, WhatStaysPutIsComposedOnceThenCopiedWithTheSamePixels) {
  Frames(kSettled);
  // After exactly this many frames nothing is held yet, so the total taken next is that of drawing
  // all three sprites in full. The next frame is the first that can hold a picture, which is why
  // other tests run one frame more.
  EXPECT_EQ(renderer.Backdrop().Held(), 0u);
  const double allPixels = renderer.SpritePixelsDrawn();

  Frames(2 * kSettled);
  EXPECT_EQ(renderer.Backdrop().Held(), 2u);
  EXPECT_EQ(renderer.Backdrop().Compositions(), 1u);
  // Held sprites still count as drawn; the saving shows in the pixels, not in this number.
  EXPECT_EQ(renderer.SpritesDrawn(), 3u);
  // Only the moving picture is blended: one unit square, 50 x 50 pixels.
  EXPECT_DOUBLE_EQ(renderer.SpritePixelsDrawn(), 50.0 * 50);
  // The sky alone covers the screen's 200 x 100 pixels, so the full drawing must exceed that.
  EXPECT_GT(allPixels, 200.0 * 100);
}

struct Change {
  const char* name;
  std::function<void(StaticBackdropTest&)> apply;
  // What the backdrop holds once the change has settled, and how many pictures were made
  // by then: a change above the sky composes the sky alone at once.
  std::size_t heldAfter;
  // This counts from the start, the first picture included. When the hill moves, that is one for
  // sky and hill, a second for the sky alone and a third once the hill has settled: 3. A change at
  // or below the sky leaves nothing to keep, so only one more is made: 2.
  std::size_t compositionsAfter;
};

class StaticBackdropChangeTest : public StaticBackdropTest,
                                 public ::testing::WithParamInterface<Change> {};

TEST_P(StaticBackdropChangeTest, DropsThePictureAndComposesWhatSettlesAgain) {
  Frames(kSettled + 1);
  ASSERT_EQ(renderer.Backdrop().Held(), 2u);

  GetParam().apply(*this);
  // The frame of the change matters most, since a picture kept one frame too long would show the
  // old scene.
  ASSERT_EQ(Frame(), 0u) << "the frame of the change";
  EXPECT_LT(renderer.Backdrop().Held(), 2u);

  Frames(kSettled + 1);
  EXPECT_EQ(renderer.Backdrop().Held(), GetParam().heldAfter);
  EXPECT_EQ(renderer.Backdrop().Compositions(), GetParam().compositionsAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StaticBackdropChangeTest,
    ::testing::Values(
        Change{"HillMoves",
               [](StaticBackdropTest& t) {
                 t.hill->GetTransform().SetPosition({-1, -0.4f, 0});
               },
               2, 3},
        Change{"HillTurnsTransparent", [](StaticBackdropTest& t) { t.hill->color.a = 0.5f; }, 2, 3},
        Change{"HillIsTinted",
               [](StaticBackdropTest& t) {
                 t.hill->color = {0, 1, 0, 1};
               },
               2, 3},
        Change{"HillIsMirrored", [](StaticBackdropTest& t) { t.hill->flipX = true; }, 2, 3},
        Change{"HillGoesAway", [](StaticBackdropTest& t) { t.hill->SetEnabled(false); }, 1, 2},
        Change{"SpriteAddedBehindAll",
               [](StaticBackdropTest& t) {
                 // Order -20 lies behind the sky, so the picture has to be built again from the
                 // bottom and then holds three sprites.
                 t.AddSprite("halves", {1, 0.5f, 0}, -20);
               },
               3, 2},
        Change{"BackgroundColourChanges",
               [](StaticBackdropTest& t) {
                 // The background lies under all the sprites, so none of the composed picture can
                 // be reused though no sprite has changed.
                 t.camera->backgroundColor = {0.5f, 0, 0, 1};
               },
               2, 2},
        Change{"SkyChangesPicture", [](StaticBackdropTest& t) { t.sky->sprite = t.hill->sprite; },
               2, 2}),
    CaseName());

TEST_F(StaticBackdropTest, ASceneWithoutCameraShowsOnlyTheNoCameraColour) {
  Frames(kSettled + 1);
  // Disabled only after a picture is held, so the test also shows that the picture is let go in
  // the very next frame.
  camera->SetEnabled(false);
  ASSERT_EQ(Frame(), 0u);
  EXPECT_EQ(renderer.Backdrop().Held(), 0u);
  EXPECT_EQ(canvas.PixelAt(100, 50), 0xff000000u);
}

Sprite Art(const std::string& name) {
  return Sprite(name, std::string(METEORS_ASSETS_DIR) + "/" + Sprite::kFolder + "/" + name +
                          Sprite::kExtension);
}

// With OpenGL, the windowed game's renderer, the picture must not change a pixel either.
TEST(StaticBackdropGlTest, ALevelsArtLooksTheSameFromThePicture) {
#if defined(__SANITIZE_ADDRESS__)
  // The GL driver keeps what it loads for the process and is unloaded before a leak check
  // could name it; what it allocates on this thread is not ours to free.
  __lsan::ScopedDisabler driverAllocations;
#endif
  // Declared before the renderer that draws through it, so it is destroyed after it. It stays
  // empty when no OpenGL window can be had, and the test is then skipped with the reason.
  std::optional<Window> window;
  const std::string whyNot = testing::OpenGlWindow(window, 270, 480);
  if (!window) GTEST_SKIP() << whyNot;
  SDL_Renderer& sdl = *window->SdlRenderer();

  TagsAndLayers::Configure({"Untagged", Camera::kMainTag.Name()}, {"Default"});
  Engine engine;
  engine.GetScreen().Resize(270, 480);
  World& world = engine.GetWorld();
  GameObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.SetTag(Camera::kMainTag);
  cameraObject.GetTransform().SetPosition({0, 0, -10});
  auto* camera = cameraObject.AddComponent<Camera>();
  // Half the view's height: 16 units over 480 pixels is 30 pixels a unit, and the 270 pixels
  // across show 9 units.
  camera->orthographicSize = 8;
  camera->backgroundColor = {0.06f, 0.09f, 0.23f, 1};
  const struct {
    const char* sprite;
    float y;
    int order;
  } scenery[] = {{"worlds/city/sky", 0, -100},
                 {"worlds/city/skyline", -4.1f, -50},
                 {"worlds/city/ground", -7.28f, -10}};
  for (const auto& part : scenery) {
    GameObject& object = world.CreateObject(part.sprite);
    object.GetTransform().SetPosition({0, part.y, 0});
    auto* sprite = object.AddComponent<SpriteRenderer>();
    sprite->sprite = Art(part.sprite);
    sprite->pixelsPerUnit = 75;
    sprite->sortingOrder = part.order;
  }
  std::vector<Transform*> meteors;
  const char* skins[] = {"meteors/asteroid/normal", "meteors/fire/cracked"};
  for (int i = 0; i < 8; ++i) {
    GameObject& object = world.CreateObject("Meteor");
    auto* sprite = object.AddComponent<SpriteRenderer>();
    sprite->sprite = Art(skins[i % 2]);
    sprite->pixelsPerUnit = 256;
    // One meteor is see-through, so blending over the copied picture is compared too.
    sprite->color.a = i == 3 ? 0.6f : 1;
    meteors.push_back(&object.GetTransform());
  }

  // One renderer serves the whole run, because the settling and the held picture belong to it and
  // a new one would begin again.
  Renderer running(sdl);
  for (int frame = 0; frame <= kSettled + 3; ++frame) {
    for (std::size_t i = 0; i < meteors.size(); ++i) {
      // Each meteor runs three frames ahead of the one before, so they are spread out and all keep
      // moving. Meteor 2 in frame 1 is at 7: x is -1.5 and y is 6 - 0.37 * 7 = 3.41.
      const float at = static_cast<float>(frame + 3 * i);
      meteors[i]->SetPosition({-3.5f + i, 6 - 0.37f * at, 0});
      meteors[i]->SetRotation(11.3f * at);
    }
    // Pixels are compared in the first frame, drawn in full, and in the three after settling,
    // drawn from the picture. The frames between are only drawn, to let the scenery settle.
    if (frame == 0 || frame > kSettled) {
      ASSERT_EQ(testing::DifferencesFromFirstDrawing(sdl, running, world), 0u) << "frame " << frame;
    } else {
      running.DrawFrame(world);
    }
  }
  // Exactly the three pieces of scenery; without this the test could pass with no picture ever
  // used.
  EXPECT_EQ(running.Backdrop().Held(), 3u);
}

}  // namespace
}  // namespace meteors
