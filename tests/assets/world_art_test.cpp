#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/game_names.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/camera.h"
#include "platform/render/picture_rasterizer.h"
#include "platform/render/sprite_draw_list.h"
#include "platform/render/sprite_quad.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/svg_picture_size.h"
#include "progress/game_information.h"
#include "screens/screens_world.h"
#include "support/screen_shape.h"

namespace meteors {
namespace {

using testing::ScreenShape;
using testing::ScreensWorld;

// A scene as a player sees it: the level in one of its worlds, or the tutorial's city.
struct Scenery {
  const char* name;
  const char* scene;
  const char* theme;
  // The folder of its sprites.
  const char* art;
};

const Scenery kSceneries[] = {
    {"City", "Level", "City Theme", "worlds/city/"},
    {"Western", "Level", "Western Theme", "worlds/western/"},
    {"Fairy", "Level", "Fairy Theme", "worlds/fairy/"},
    {"Snow", "Level", "Snow Theme", "worlds/snow/"},
    {"Pirates", "Level", "Pirates Theme", "worlds/pirates/"},
    {"Spooky", "Level", "Spooky Theme", "worlds/spooky/"},
    {"Desert", "Level", "Desert Theme", "worlds/desert/"},
    {"Night", "Level", "Night Theme", "worlds/night/"},
    {"Holiday", "Level", "Holiday Theme", "worlds/holiday/"},
    {"Tutorial", "Tutorial", "City Theme", "worlds/city/"},
};

// Pieces of one picture that meet edge to edge may differ by rounding, not by a seam.
constexpr float kSeamPixels = 0.01f;
// How far the drawn ground line may be from the base's top: 3 pixels on a 540x960 screen.
constexpr float kGroundLineTolerance = 0.05f;
// A pixel at least this opaque shows as ground, and a row this much of whose width does is
// the ground line: the tufts, drifts and stones that stand on it leave gaps above it.
constexpr Uint8 kSolidAlpha = 128;
constexpr float kGroundLineCover = 0.9f;

struct Piece {
  const SpriteRenderer* renderer;
  SpriteQuad quad;
  Vec2 picture;

  float Left() const { return quad.center.x - quad.size.x / 2; }
  float Right() const { return quad.center.x + quad.size.x / 2; }
  float Top() const { return quad.center.y - quad.size.y / 2; }
  float Bottom() const { return quad.center.y + quad.size.y / 2; }
};

// The first row of the picture, from its top, that is ground across nearly its whole width.
std::optional<int> GroundRow(const std::string& file, Vec2 picture) {
  std::string error;
  const PictureRasterizer::Job job{file, picture, static_cast<int>(std::max(picture.x, picture.y)),
                                   std::nullopt};
  const PictureRasterizer::SurfacePointer pixels = PictureRasterizer().Rasterize(job, error);
  if (!pixels) {
    ADD_FAILURE() << file << ": " << error;
    return std::nullopt;
  }
  SDL_Surface& surface = *pixels;
  SDL_LockSurface(&surface);
  std::optional<int> found;
  for (int y = 0; y < surface.h && !found; ++y) {
    const auto* row = static_cast<const Uint32*>(surface.pixels) + y * surface.pitch / 4;
    const auto solid = std::count_if(row, row + surface.w, [&](Uint32 pixel) {
      Uint8 r, g, b, a;
      SDL_GetRGBA(pixel, surface.format, &r, &g, &b, &a);
      return a >= kSolidAlpha;
    });
    if (static_cast<float>(solid) >= kGroundLineCover * static_cast<float>(surface.w)) found = y;
  }
  SDL_UnlockSurface(&surface);
  return found;
}

using Case = std::tuple<Scenery, ScreenShape>;

class WorldArtTest : public ::testing::TestWithParam<Case> {
 protected:
  WorldArtTest() {
    const auto& [scenery, shape] = GetParam();
    world.store.SetString(GameInformation::kCurrentThemeKey, scenery.theme);
    world.engine.GetScreen().Resize(shape.width, shape.height);
    world.Open(scenery.scene);
    world.RunFrame();
    view = Camera::MainView(world.engine.GetWorld());
  }

  // The scenery's drawn pictures, grouped by sprite, each group in order from left to right.
  std::map<std::string, std::vector<Piece>> Art() {
    std::vector<const SpriteRenderer*> drawn;
    SpriteDrawList::Collect(world.engine.GetWorld(), drawn);
    std::map<std::string, std::vector<Piece>> art;
    for (const SpriteRenderer* renderer : drawn) {
      if (!renderer->sprite.Name().starts_with(std::get<0>(GetParam()).art)) continue;
      const Vec2 picture = SvgPictureSize::Read(renderer->sprite.File()).value();
      art[renderer->sprite.Name()].push_back(
          {renderer, SpriteQuad::Place(*renderer, picture, view), picture});
    }
    for (auto& [sprite, pieces] : art) {
      std::sort(pieces.begin(), pieces.end(),
                [](const Piece& a, const Piece& b) { return a.Left() < b.Left(); });
    }
    return art;
  }

  Vec2 WorldPoint(float screenX, float screenYDown) const {
    return view.ScreenToWorldPoint({screenX, view.screenHeight - screenYDown, 0}).XY();
  }

  ScreensWorld world;
  CameraView view;
};

// Each picture is drawn in pieces of one height side by side, mirrored or not, with no gap
// from the left edge of the screen to the right: no band at the sides, and no piece blown
// up to fill one.
TEST_P(WorldArtTest, EveryPictureSpansTheScreenWidthAtItsOwnHeight) {
  const auto art = Art();
  ASSERT_FALSE(art.empty()) << "no picture of " << std::get<0>(GetParam()).art;
  for (const auto& [sprite, pieces] : art) {
    EXPECT_LE(pieces.front().Left(), 0) << sprite;
    EXPECT_GE(pieces.back().Right(), view.screenWidth) << sprite;
    for (std::size_t i = 1; i < pieces.size(); ++i) {
      EXPECT_LE(pieces[i].Left(), pieces[i - 1].Right() + kSeamPixels) << sprite << " piece " << i;
      EXPECT_NEAR(pieces[i].Top(), pieces[0].Top(), kSeamPixels) << sprite << " piece " << i;
      EXPECT_NEAR(pieces[i].quad.size.y, pieces[0].quad.size.y, kSeamPixels)
          << sprite << " piece " << i;
    }
  }
}

TEST_P(WorldArtTest, TheSkyAlsoSpansTheScreenHeight) {
  const auto art = Art();
  ASSERT_FALSE(art.empty());
  const auto sky = std::min_element(art.begin(), art.end(), [](const auto& a, const auto& b) {
    return a.second.front().renderer->sortingOrder < b.second.front().renderer->sortingOrder;
  });
  for (const Piece& piece : sky->second) {
    EXPECT_LE(piece.Top(), 0) << sky->first;
    EXPECT_GE(piece.Bottom(), view.screenHeight) << sky->first;
  }
}

// Wherever the ground shows, its solid line is the top of the base's collider: a meteor
// breaks where it meets the drawn ground, and people walk on it.
TEST_P(WorldArtTest, TheDrawnGroundLineIsTheGroundBasesTopAcrossTheScreen) {
  const GameObject* base = world.engine.GetWorld().FindWithTag(GameTags::kGroundBase);
  ASSERT_NE(base, nullptr);
  const Collider2D& collider = *base->GetComponent<Collider2D>();
  const std::string ground = base->GetComponent<SpriteRenderer>()->sprite.Name();
  const auto art = Art();
  ASSERT_TRUE(art.contains(ground)) << ground;

  const Piece& first = art.at(ground).front();
  const std::optional<int> row = GroundRow(first.renderer->sprite.File(), first.picture);
  ASSERT_TRUE(row.has_value()) << ground << " has no ground line";
  const float tolerancePixels = kGroundLineTolerance * view.PixelsPerUnit();
  for (const Piece& piece : art.at(ground)) {
    const float line = piece.Top() + *row * piece.quad.size.y / piece.picture.y;
    // The centres of the outermost pixels it shows.
    const float shownLeft = std::max(piece.Left(), 0.0f) + 0.5f;
    const float shownRight = std::min(piece.Right(), static_cast<float>(view.screenWidth)) - 0.5f;
    if (shownLeft >= shownRight) continue;
    for (const float x : {shownLeft, (shownLeft + shownRight) / 2, shownRight}) {
      EXPECT_TRUE(collider.OverlapPoint(WorldPoint(x, line + tolerancePixels)))
          << ground << " at x " << x << " px: no base just under the drawn ground line";
      EXPECT_FALSE(collider.OverlapPoint(WorldPoint(x, line - tolerancePixels)))
          << ground << " at x " << x << " px: the base reaches above the drawn ground line";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, WorldArtTest,
                         ::testing::Combine(::testing::ValuesIn(kSceneries),
                                            ::testing::ValuesIn(testing::kSupportedShapes)),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace meteors
