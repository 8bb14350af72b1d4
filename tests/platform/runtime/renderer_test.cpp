/*
 * Draws small worlds onto an offscreen canvas and reads single pixels back to check the renderer.
 * The fixture supplies the camera, sprites and canvas, and two pictures with flat colours make
 * each expected pixel easy to work out. Besides position, order and blending, the tests count
 * textures to see when a large picture is cut to its shown part. The last ones save a frame as
 * PNG, with and without an existing renderer, and check the error when the file can't be written.
 */
#include "platform/runtime/renderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/assets/asset_folder.h"
#include "platform/render/camera.h"
#include "platform/render/offscreen_canvas.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprite_stage.h"
#include "platform/runtime/engine.h"
#include "platform/scene/tags_and_layers.h"
#include "support/case_name.h"

namespace meteors {
namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

// Lets a failed comparison show the three colour values, and serves the messages of the fading
// test.
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr const char* kSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
    R"(<rect width="100" height="100" fill="#ffffff"/></svg>)";
// Red on the left half, blue on the right.
constexpr const char* kHalves =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
    R"(<rect width="50" height="100" fill="#ff0000"/>)"
    R"(<rect x="50" width="50" height="100" fill="#0000ff"/></svg>)";

// A 200 x 100 screen seeing 4 x 2 world units: 50 pixels per unit, and a 100-pixel
// picture at 100 pixels per unit is one unit, 50 screen pixels, wide.
class RendererTest : public ::testing::Test, public testing::SpriteStage {
 protected:
  // The stage is a base class, so its folder exists by the time the pictures are written here.
  RendererTest() {
    folder.Write("sprites/square.svg", kSquare);
    folder.Write("sprites/halves.svg", kHalves);
  }

  // (x, y) in screen pixels from the top-left.
  Rgb At(int x, int y) const {
    // A pixel is packed as ARGB: 0xffff0000 gives (255, 0, 0). The alpha byte is dropped, so
    // comparisons look at colour alone.
    const std::uint32_t pixel = canvas.PixelAt(x, y);
    return {static_cast<int>((pixel >> 16) & 0xff), static_cast<int>((pixel >> 8) & 0xff),
            static_cast<int>(pixel & 0xff)};
  }

  void Draw() { renderer.DrawFrame(engine.GetWorld()); }

  // "halves" 250 pixels square, its halves meeting at x 115: larger than the screen, it
  // shows only its middle 100 rows and the 200 columns from x -10.
  SpriteRenderer& AddBackdrop() {
    SpriteRenderer& sprite = AddSprite("halves", {0.3f, 0, 0});
    sprite.GetTransform().SetLocalScale({5, 5, 1});
    return sprite;
  }
};

const Rgb kBackground{0, 0, 128};
const Rgb kWhite{255, 255, 255};
const Rgb kRed{255, 0, 0};
const Rgb kBlue{0, 0, 255};

TEST_F(RendererTest, WithoutACameraOnlyTheNoCameraColourShows) {
  AddSprite("square", {0, 0, 0});
  Draw();
  EXPECT_EQ(At(100, 50), (Rgb{0, 0, 0}));
  EXPECT_EQ(renderer.SpritesDrawn(), 0u);
}

TEST_F(RendererTest, ASpriteLandsAtItsWorldPositionWithItsSizeAndTint) {
  AddCamera();
  // One unit right and half a unit up of the centre: screen (150, 25).
  AddSprite("square", {1, 0.5f, 0});
  Draw();
  // The sprite is 50 pixels wide around x 150 and so covers 125 to 175: 128 lies just inside, 121
  // and 179 just outside.
  EXPECT_EQ(At(150, 25), kWhite);
  EXPECT_EQ(At(128, 25), kWhite);
  EXPECT_EQ(At(121, 25), kBackground);
  EXPECT_EQ(At(179, 25), kBackground);
  EXPECT_EQ(At(100, 50), kBackground);

  // The tint multiplies the picture's colour, which turns white into pure green.
  engine.GetWorld().FindFirstComponent<SpriteRenderer>()->color = {0, 1, 0, 1};
  Draw();
  EXPECT_EQ(At(150, 25), (Rgb{0, 255, 0}));
}

TEST_F(RendererTest, ScaleRotationAndFlipFollowTheObject) {
  AddCamera();
  SpriteRenderer& sprite = AddSprite("halves", {0, 0, 0});
  Draw();
  EXPECT_EQ(At(90, 50), kRed);
  EXPECT_EQ(At(110, 50), kBlue);

  sprite.flipX = true;
  Draw();
  EXPECT_EQ(At(90, 50), kBlue);
  EXPECT_EQ(At(110, 50), kRed);

  // A quarter turn counter-clockwise brings the left (red) half to the bottom.
  sprite.flipX = false;
  sprite.GetTransform().SetRotation(90);
  Draw();
  // Screen rows grow downwards, so row 65 is below the centre and row 35 above it.
  EXPECT_EQ(At(100, 65), kRed);
  EXPECT_EQ(At(100, 35), kBlue);

  // A negative x scale mirrors too; the size follows the scale of the parents.
  sprite.GetTransform().SetRotation(0);
  GameObject& parent = engine.GetWorld().CreateObject("Parent");
  parent.GetTransform().SetLocalScale({2, 2, 1});
  sprite.Object().SetParent(&parent);
  // Set after the parent, so the scale is relative to it. The result is twice the size, 100 pixels
  // from x 50 to 150, and mirrored, which leaves x 20 to the background.
  sprite.GetTransform().SetLocalScale({-1, 1, 1});
  Draw();
  EXPECT_EQ(At(60, 50), kBlue);
  EXPECT_EQ(At(140, 50), kRed);
  EXPECT_EQ(At(20, 50), kBackground);
}

TEST_F(RendererTest, APictureLargerThanTheScreenIsRasterizedWhereItShowsUntilItMoves) {
  AddCamera();
  SpriteRenderer& sprite = AddBackdrop();
  Draw();
  EXPECT_EQ(At(0, 0), kRed);
  EXPECT_EQ(At(114, 50), kRed);
  EXPECT_EQ(At(116, 99), kBlue);
  EXPECT_EQ(At(199, 0), kBlue);
  // The picture spans x -10 to 240, so the screen shows only part of it, and that part is a single
  // texture.
  EXPECT_EQ(renderer.Textures().TextureCount(), 1u);
  Draw();
  EXPECT_EQ(renderer.Textures().TextureCount(), 1u) << "the same part again";

  // Elsewhere the picture is drawn whole, rasterized once for its size.
  sprite.GetTransform().SetPosition({0.5f, 0, 0});
  // At 0.5 units the halves meet at x 125. The whole picture joins the part already held, which
  // makes two textures; moving back afterwards must add none.
  Draw();
  EXPECT_EQ(At(124, 50), kRed);
  EXPECT_EQ(At(126, 50), kBlue);
  EXPECT_EQ(renderer.Textures().TextureCount(), 2u);
  sprite.GetTransform().SetPosition({0.3f, 0, 0});
  Draw();
  EXPECT_EQ(At(114, 50), kRed);
  EXPECT_EQ(At(116, 50), kBlue);
  EXPECT_EQ(renderer.Textures().TextureCount(), 2u);

  // Turned, or no larger than the screen, a picture is drawn whole from the first.
  SpriteRenderer& turned = AddSprite("square", {0, 0, 0});
  turned.GetTransform().SetLocalScale({5, 5, 1});
  turned.GetTransform().SetRotation(10);
  AddSprite("halves", {0, 0, 0}).sortingOrder = 1;
  Draw();
  // Two more than before: the turned square, whole, and the small "halves", whose 50 pixels need a
  // smaller texture than the backdrop's 250.
  EXPECT_EQ(renderer.Textures().TextureCount(), 4u);
}

// The first draw shows the backdrop at full alpha. The same picture must then be blended once its
// colour is faded, however opaque its own pixels are.
TEST_F(RendererTest, AnOpaqueBackdropFadedStillLetsTheBackgroundThrough) {
  AddCamera();
  SpriteRenderer& sprite = AddBackdrop();
  Draw();
  EXPECT_EQ(At(0, 0), kRed);
  sprite.color.a = 0.5f;
  Draw();
  const Rgb faded = At(0, 0);
  // At alpha 0.5 red keeps half of 255, about 128, and the background's blue of 128 comes through
  // at about 64.
  EXPECT_NEAR(faded.r, 128, 2) << faded;
  EXPECT_EQ(faded.g, 0) << faded;
  EXPECT_NEAR(faded.b, 64, 2) << faded << ": half of the background";
  sprite.color.a = 1;
  Draw();
  EXPECT_EQ(At(0, 0), kRed);
}

TEST_F(RendererTest, HigherOrdersDrawOnTopAndTransparentSpritesNotAtAll) {
  AddCamera();
  // Added first but with the higher order, so the result can't come from the order of creation.
  AddSprite("halves", {0, 0, 0}, 1);
  SpriteRenderer& square = AddSprite("square", {0, 0, 0}, 0);
  Draw();
  EXPECT_EQ(At(90, 50), kRed);
  square.sortingOrder = 2;
  Draw();
  EXPECT_EQ(At(90, 50), kWhite);
  square.color.a = 0;
  Draw();
  EXPECT_EQ(At(90, 50), kRed);
  // The square at alpha 0 isn't even counted, which leaves the halves as the one sprite drawn.
  EXPECT_EQ(renderer.SpritesDrawn(), 1u);
}

TEST_F(RendererTest, SpritesOutsideTheViewAreNotDrawn) {
  AddCamera();
  // The view ends at x 2 and this sprite, one unit wide around x 3, begins at 2.5.
  AddSprite("square", {3, 0, 0});
  AddSprite("halves", {0, 0, 0});
  Draw();
  EXPECT_EQ(renderer.SpritesDrawn(), 1u);
}

TEST_F(RendererTest, SavesWhatWasDrawnAsAPng) {
  AddCamera();
  AddSprite("halves", {0, 0, 0});
  Draw();
  const std::string file = (folder.Path() / "shot.png").string();
  renderer.SavePng(file);
  SDL_Surface* image = IMG_Load(file.c_str());
  ASSERT_NE(image, nullptr) << IMG_GetError();
  EXPECT_EQ(image->w, 200);
  EXPECT_EQ(image->h, 100);
  // Brings the loaded image into the format PixelAt returns, so whole 32-bit values can be
  // compared.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0);
  // The pitch is the length of a row in bytes and may include padding, so the step to row 50 is
  // made on a byte pointer before the pixels are read.
  const auto* row = static_cast<const std::uint8_t*>(argb->pixels) + 50 * argb->pitch;
  EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(row)[90], canvas.PixelAt(90, 50));
  EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(row)[10], canvas.PixelAt(10, 50));
  SDL_FreeSurface(argb);
  SDL_FreeSurface(image);
}

TEST_F(RendererTest, ARunWithoutAWindowCanStillSaveItsLastFrame) {
  AddCamera();
  AddSprite("halves", {0, 0, 0});
  const std::string file = (folder.Path() / "headless.png").string();
  // Needs only the world and a size; the fixture's own renderer has drawn nothing at this point.
  Renderer::SaveOffscreenPng(engine.GetWorld(), 200, 100, file);
  SDL_Surface* image = IMG_Load(file.c_str());
  ASSERT_NE(image, nullptr) << IMG_GetError();
  EXPECT_EQ(image->w, 200);
  EXPECT_EQ(image->h, 100);
  SDL_FreeSurface(image);
}

struct UnwritableFile {
  const char* name;
  std::string file;
  std::string reason;
};

// RendererTest already brings GoogleTest's Test base, so only the parameter interface is added.
// TestWithParam would bring that base in a second time.
class UnwritableScreenshotTest : public RendererTest,
                                 public ::testing::WithParamInterface<UnwritableFile> {};

TEST_P(UnwritableScreenshotTest, ThrowsNamingTheFileAndTheReason) {
  Draw();
  try {
    renderer.SavePng(GetParam().file);
    // Reached only when SavePng returns normally, so a failure that goes unreported fails the
    // test.
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()),
              "cannot write the screenshot " + GetParam().file + ": " + GetParam().reason);
  }
}

// A full disk shows only when the last of the file is written out, or when it is closed.
INSTANTIATE_TEST_SUITE_P(EachKind, UnwritableScreenshotTest,
                         ::testing::Values(UnwritableFile{"MissingFolder", "/nonexistent/shot.png",
                                                          "No such file or directory"},
                                           UnwritableFile{"Folder", "/", "Is a directory"},
                                           UnwritableFile{"FullDevice", "/dev/full",
                                                          "No space left on device"}),
                         CaseName());

}  // namespace
}  // namespace meteors
