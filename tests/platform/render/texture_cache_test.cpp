/*
 * Checks the cache that turns sprite files into SDL textures: how a requested size becomes a
 * bucket, when two requests share a texture, and what a draw inside Prepare gets. The picture
 * files are written to a folder for the test and rasterized for an offscreen canvas's renderer.
 * The last test asks for the part of a picture that an output shows and whether that part is
 * opaque.
 */
#include "platform/render/texture_cache.h"

#include <gtest/gtest.h>

#include "platform/assets/asset_folder.h"
#include "platform/render/offscreen_canvas.h"
#include "platform/render/sprite_quad.h"
#include "support/case_name.h"

namespace meteors {
namespace {

// Up to 1024 a size rises to a power of two: 100 gives 128, and a size already on a power stays
// there. The ends are held to the smallest and the largest bucket.
TEST(TextureCacheTest, SizesRoundUpToPowersOfTwoWithinTheLimits) {
  EXPECT_EQ(TextureCache::Bucket(1), TextureCache::kSmallestBucket);
  EXPECT_EQ(TextureCache::Bucket(100), 128);
  EXPECT_EQ(TextureCache::Bucket(128), 128);
  EXPECT_EQ(TextureCache::Bucket(128.5f), 256);
  EXPECT_EQ(TextureCache::Bucket(1024), 1024);
  EXPECT_EQ(TextureCache::Bucket(100000), TextureCache::kLargestBucket);
  // The second argument lowers the upper limit, so 3000 stops at 2048.
  EXPECT_EQ(TextureCache::Bucket(3000, 2048), 2048);
}

// Above 1024 doubling would waste much memory, so the steps are finer: 1024.5 needs only 1280, and
// 1286 needs 1536 instead of 2048.
TEST(TextureCacheTest, LargeSizesRoundUpToTheNextStepNotToThePowerOfTwo) {
  EXPECT_EQ(TextureCache::Bucket(1024.5f), 1280);
  EXPECT_EQ(TextureCache::Bucket(1286), 1536) << "the title's sky on a 960-pixel screen";
  EXPECT_EQ(TextureCache::Bucket(1536), 1536);
  EXPECT_EQ(TextureCache::Bucket(4000), 4096);
  // The step for 1300 would be 1536, but the limit of 1400 wins even though it is no step itself.
  EXPECT_EQ(TextureCache::Bucket(1300, 1400), 1400) << "within the renderer's largest";
}

TEST(TextureCacheTest, OneTexturePerSpriteAndSizeBucket) {
  AssetFolder folder;
  folder.Write("sprites/dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 32">)"
                                  R"(<rect width="64" height="32" fill="#fff"/></svg>)");
  folder.Write("sprites/broken.svg", "not a picture");
  const Sprite dot("dot", (folder.Path() / "sprites/dot.svg").string());
  const Sprite broken("broken", (folder.Path() / "sprites/broken.svg").string());
  OffscreenCanvas canvas(8, 8);
  // Declared after the canvas, the cache is destroyed before it, while the renderer its textures
  // belong to still exists.
  TextureCache cache(&canvas.SdlRenderer());

  SDL_Texture* small = cache.Get(dot, 90);
  ASSERT_NE(small, nullptr);
  // Both 90 and 120 round up to the 128 bucket, so the very same pointer must come back; 300 lies
  // beyond it and gets a texture of its own.
  EXPECT_EQ(cache.Get(dot, 120), small);
  EXPECT_EQ(cache.PictureSize(dot), (Vec2{64, 32}));
  SDL_Texture* large = cache.Get(dot, 300);
  EXPECT_NE(large, small);
  EXPECT_EQ(cache.TextureCount(), 2u);

  // A file that is no picture gives a null texture and no size, and the failure adds nothing to
  // the count.
  EXPECT_EQ(cache.Get(broken, 64), nullptr);
  EXPECT_EQ(cache.PictureSize(broken), std::nullopt);
  EXPECT_EQ(cache.TextureCount(), 2u);
}

TEST(TextureCacheTest, PreparingADrawRasterizesWhatItLackedSoThatTheNextDrawHasItAll) {
  AssetFolder folder;
  folder.Write("sprites/dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 32">)"
                                  R"(<rect width="64" height="32" fill="#fff"/></svg>)");
  folder.Write("sprites/gone.svg", R"(<svg viewBox="0 0 8 8"></svg>)");
  const Sprite dot("dot", (folder.Path() / "sprites/dot.svg").string());
  const Sprite gone("gone", (folder.Path() / "sprites/gone.svg").string());
  OffscreenCanvas canvas(8, 8);
  TextureCache cache(&canvas.SdlRenderer());
  // Puts one texture in the cache beforehand, so the draw below meets both a hit and misses.
  SDL_Texture* drawnBefore = cache.Get(dot, 40);
  ASSERT_NE(drawnBefore, nullptr);

  std::vector<SDL_Texture*> drawn;
  cache.Prepare([&] {
    drawn = {cache.Get(dot, 40), cache.Get(dot, 300), cache.Get(dot, 300), cache.Get(gone, 8)};
    // Sized already, it can no longer be rasterized.
    std::filesystem::remove(folder.Path() / "sprites/gone.svg");
  });

  // Only what the cache held was drawn while preparing; the rest is there now.
  EXPECT_EQ(drawn, (std::vector<SDL_Texture*>{drawnBefore, nullptr, nullptr, nullptr}));
  // One texture is for size 40 and one for size 300, although 300 was asked for twice while
  // preparing. The removed picture adds none.
  EXPECT_EQ(cache.TextureCount(), 2u);
  EXPECT_NE(cache.Get(dot, 300), nullptr);
  EXPECT_NE(cache.Get(dot, 300), drawnBefore);
  EXPECT_EQ(cache.Get(gone, 8), nullptr);
  EXPECT_EQ(cache.TextureCount(), 2u);
}

// A 100 x 100 picture drawn at 200 x 200 with its centre on a 100 x 100 output's: the
// output shows the picture's middle half, from (25, 25) to (75, 75) in its own pixels.
struct ShownPartCase {
  const char* name;
  const char* svg;
  bool opaque;
};

class TextureCacheShownPartTest : public ::testing::TestWithParam<ShownPartCase> {};

TEST_P(TextureCacheShownPartTest, IsOpaqueWhenNothingShowsThroughWhatTheOutputShows) {
  AssetFolder folder;
  folder.Write("sprites/back.svg", GetParam().svg);
  const Sprite back("back", (folder.Path() / "sprites/back.svg").string());
  OffscreenCanvas canvas(100, 100);
  TextureCache cache(&canvas.SdlRenderer());
  // The quad reaches from -50 to 150 on both axes, so the output cuts off 50 pixels on each side,
  // which is 25 of the picture's own at a scale of two.
  const SpriteQuad quad{{50, 50}, {200, 200}};
  // The second round repeats the same request, and the answer about opacity must not depend on
  // whether the part was asked for before.
  for (const char* draw : {"first", "again"}) {
    SCOPED_TRACE(draw);
    const std::optional<TextureCache::Part> part = cache.ShownPart(back, quad, 100, 100);
    ASSERT_TRUE(part);
    ASSERT_NE(part->texture, nullptr);
    // The part is as wide as the output in pixels, not the 50 picture pixels it covers.
    EXPECT_EQ(part->width, 100);
    EXPECT_EQ(part->opaque, GetParam().opaque);
  }
}

// The even-odd rule turns the inner square of a path into a hole. A hole from 45 to 55 lies within
// the shown 25 to 75 and makes the part see-through; one from 2 to 12 lies outside, so the part
// still counts as opaque.
INSTANTIATE_TEST_SUITE_P(
    Pictures, TextureCacheShownPartTest,
    ::testing::Values(
        ShownPartCase{"Filled",
                      R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                      R"(<rect width="100" height="100" fill="#336699"/></svg>)",
                      true},
        ShownPartCase{"HoleInTheShownMiddle",
                      R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                      R"(<path fill-rule="evenodd" d="M0 0H100V100H0Z M45 45H55V55H45Z")"
                      R"( fill="#336699"/></svg>)",
                      false},
        ShownPartCase{"HoleOnlyWhereTheOutputDoesNotShow",
                      R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                      R"(<path fill-rule="evenodd" d="M0 0H100V100H0Z M2 2H12V12H2Z")"
                      R"( fill="#336699"/></svg>)",
                      true},
        ShownPartCase{"HalfSeeThrough",
                      R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                      R"(<rect width="100" height="100" fill="#336699" fill-opacity="0.5"/></svg>)",
                      false}),
    CaseName());

}  // namespace
}  // namespace meteors
