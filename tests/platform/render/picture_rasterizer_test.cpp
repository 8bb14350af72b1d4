/*
 * Writes small SVG files into a scratch folder, rasterizes them and compares the surfaces byte by
 * byte or, where rounding may differ, channel by channel. Rasterize handles one job, RasterizeAll
 * a list whose results and errors share the jobs' indices; a failed job gives a null surface and
 * an error text. The tests set one path against another: alone against together, a part against
 * the whole, bands against one piece, the disk cache against a plain rasterizer. The splitting
 * into bands and the ordering of jobs by pixels are also tested on their own, without drawing.
 */
#include "platform/render/picture_rasterizer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "support/case_name.h"
#include "support/temp_dir.h"

namespace meteors {
namespace {

// The circle sits left of the middle, and the fill is the only thing that varies, so two colours
// give pictures of the same size whose pixels and text both differ. The viewBox is twice as wide
// as high, which the expected sizes below rely on.
std::string Svg(const char* fill) {
  std::ostringstream svg;
  svg << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 32">)"
      << R"(<circle cx="20" cy="16" r="14" fill=")" << fill << R"("/></svg>)";
  return svg.str();
}

// Size and format are compared first, so memcmp runs only on surfaces of the same shape. The byte
// count comes from the pitch, so whole rows are compared, not just width times four bytes.
bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
  return a.w == b.w && a.h == b.h && a.format->format == b.format->format &&
         std::memcmp(a.pixels, b.pixels, static_cast<std::size_t>(a.pitch) * a.h) == 0;
}

// How `part` differs from the pixels of `whole` it lies on from (left, top): the largest
// difference of a channel, and the pixels that differ by more than one step.
struct Difference {
  int largest = 0;
  int pixelsOverOne = 0;
};
// The expectations only record a failure and let the loops run on, so a caller must pass a part
// that fits inside the whole and pixels of four bytes. With left 64 and top 10, pixel (0, 0) of
// the part is held against pixel (64, 10) of the whole, 256 bytes into row 10.
Difference Compare(const SDL_Surface& whole, const SDL_Surface& part, int left, int top) {
  EXPECT_EQ(whole.format->format, part.format->format);
  EXPECT_LE(left + part.w, whole.w);
  EXPECT_LE(top + part.h, whole.h);
  Difference difference;
  for (int y = 0; y < part.h; ++y) {
    // Rows are found through each surface's own pitch, since the part and the whole have rows of
    // different lengths.
    const auto* a = static_cast<const unsigned char*>(part.pixels) + y * part.pitch;
    const auto* b =
        static_cast<const unsigned char*>(whole.pixels) + (top + y) * whole.pitch + left * 4;
    for (int x = 0; x < part.w; ++x) {
      int largest = 0;
      for (int c = 0; c < 4; ++c)
        largest = std::max(largest, std::abs(a[4 * x + c] - b[4 * x + c]));
      difference.largest = std::max(difference.largest, largest);
      // A pixel counts once however many of its channels are off, because only its worst channel
      // is tested.
      difference.pixelsOverOne += largest > 1 ? 1 : 0;
    }
  }
  return difference;
}

// A gradient sky with a moon on it, in the manner of the game's backdrops.
std::string Sky(int width, int height) {
  std::ostringstream svg;
  svg << R"svg(<svg xmlns="http://www.w3.org/2000/svg" width=")svg" << width
      << R"svg(" height=")svg" << height << R"svg(" viewBox="0 0 )svg" << width << ' ' << height
      << R"svg("><defs><linearGradient id="g" x1="0" y1="0" x2="0" y2=")svg" << height
      << R"svg(" gradientUnits="userSpaceOnUse"><stop offset="0" stop-color="#060a24"/>)svg"
      << R"svg(<stop offset="1" stop-color="#38266f"/></linearGradient></defs>)svg"
      << R"svg(<rect width=")svg" << width << R"svg(" height=")svg" << height
      << R"svg(" fill="url(#g)"/><circle cx=")svg" << width * 0.7 << R"svg(" cy=")svg"
      << height * 0.3 << R"svg(" r=")svg" << width * 0.2
      << R"svg(" fill="#f1ecd8" opacity="0.8"/></svg>)svg";
  return svg.str();
}

// GoogleTest builds a new fixture for each test, so every test starts with its own folder and file
// names such as dot.svg or cache can be reused without meeting another test's leftovers.
class PictureRasterizerTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    const std::filesystem::path file = folder_ / name;
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the path is handed to a rasterizer. Writing to an existing name replaces its text.
    std::ofstream(file) << text;
    return file.string();
  }

  TempDir folder_;
};

TEST_F(PictureRasterizerTest, RasterizesAtTheBucketAlongTheLongerSide) {
  const PictureRasterizer rasterizer;
  std::string error;
  const auto pixels =
      rasterizer.Rasterize({Write("dot.svg", Svg("#f00")), {64, 32}, 128, {}}, error);
  ASSERT_NE(pixels, nullptr) << error;
  // The bucket of 128 goes to the longer side, 64, which doubles the picture; the shorter side
  // follows from 32 to 64.
  EXPECT_EQ(pixels->w, 128);
  EXPECT_EQ(pixels->h, 64);
}

TEST_F(PictureRasterizerTest, ManyAtOnceGiveWhatEachGivesAloneInTheOrderAskedWithTheFailures) {
  const PictureRasterizer rasterizer;
  const std::string red = Write("red.svg", Svg("#f00"));
  const std::string blue = Write("blue.svg", Svg("#00f"));
  std::vector<PictureRasterizer::Job> jobs;
  for (int i = 0; i < 24; ++i) {
    // Colour alternates and the bucket runs through 32, 64 and 128, so six different jobs come
    // round four times each. Neighbours differ in colour and size, and a result put in the wrong
    // slot would show.
    jobs.push_back({i % 2 ? red : blue, {64, 32}, 32 << (i % 3), {}});
  }
  // The failing job comes last, so the loop below can stop one short of the end and the failure is
  // checked by itself.
  jobs.push_back({(folder_ / "missing.svg").string(), {64, 32}, 64, {}});

  std::vector<std::string> errors;
  const std::vector<PictureRasterizer::SurfacePointer> all = rasterizer.RasterizeAll(jobs, errors);

  ASSERT_EQ(all.size(), jobs.size());
  ASSERT_EQ(errors.size(), jobs.size());
  for (std::size_t i = 0; i + 1 < jobs.size(); ++i) {
    std::string error;
    // The same job drawn singly is the reference, so the comparison needs no stored picture.
    const auto alone = rasterizer.Rasterize(jobs[i], error);
    ASSERT_NE(all[i], nullptr) << i << ": " << errors[i];
    EXPECT_TRUE(SamePixels(*all[i], *alone)) << i;
    EXPECT_EQ(errors[i], "") << i;
  }
  EXPECT_EQ(all.back(), nullptr);
  EXPECT_NE(errors.back(), "");
}

TEST_F(PictureRasterizerTest, APartHasThePixelsTheWholePictureHasThere) {
  const std::string file = Write("sky.svg", Sky(64, 32));
  const PictureRasterizer rasterizer;
  std::string error;
  // The whole at two pixels per picture pixel, and its right half from row 10 down.
  const auto whole = rasterizer.Rasterize({file, {64, 32}, 128, {}}, error);
  ASSERT_NE(whole, nullptr) << error;
  const auto part = rasterizer.Rasterize(
      {file, {64, 32}, 128, PictureRasterizer::Part{{32, 5}, {32, 27}, 64, 54}}, error);
  ASSERT_NE(part, nullptr) << error;
  EXPECT_EQ(part->w, 64);
  EXPECT_EQ(part->h, 54);
  // The part's origin (32, 5) at two pixels per unit lands on column 64 and row 10 of the whole.
  // One step per channel is allowed for rounding, as the two are rasterized separately.
  EXPECT_LE(Compare(*whole, *part, 64, 10).largest, 1);
}

// A percentage is measured against the viewBox: 50% means 4 in this one, 8 wide, but 2 in one that
// is 4 wide. The refusal must come as null with an error, not as a wrong picture.
TEST_F(PictureRasterizerTest, APictureThatCannotBeCutHasNoPart) {
  const std::string file =
      Write("percent.svg", R"(<svg viewBox="0 0 8 8"><rect width="50%" height="8"/></svg>)");
  std::string error;
  EXPECT_EQ(PictureRasterizer().Rasterize(
                {file, {8, 8}, 32, PictureRasterizer::Part{{0, 0}, {4, 4}, 16, 16}}, error),
            nullptr);
  EXPECT_NE(error, "");
}

TEST_F(PictureRasterizerTest, ALargePartRasterizedInBandsIsTheSameAsInOne) {
  const std::string file = Write("sky.svg", Sky(540, 960));
  const auto disk = std::make_shared<PictureDiskCache>(folder_ / "cache");
  const PictureRasterizer::Job job{
      file, {540, 960}, 1536, PictureRasterizer::Part{{80, 150}, {403, 716}, 540, 960}};
  // Without at least two bands the comparison below would set one piece against one piece and
  // prove nothing about the joining.
  ASSERT_GE(PictureRasterizer::Bands(*job.part, PictureRasterizer::kMostThreads).size(), 2u);
  std::string error;
  const auto inOne = PictureRasterizer().Rasterize(job, error);
  ASSERT_NE(inOne, nullptr) << error;

  std::vector<std::string> errors;
  const auto inBands = PictureRasterizer(disk).RasterizeAll({job}, errors);

  ASSERT_NE(inBands[0], nullptr) << errors[0];
  // Curves are flattened from coordinates a band moves, which may turn a segment's end: a
  // few pixels of an edge come out a little apart.
  const Difference difference = Compare(*inOne, *inBands[0], 0, 0);
  EXPECT_LE(difference.largest, 16);
  // The integer division gives 518400 / 10000 = 51 pixels at most.
  EXPECT_LE(difference.pixelsOverOne, 540 * 960 / 10000);
  // This rasterizer is new and shares only the disk cache with the one before. Exact equality is
  // asked for, unlike above, because a picture read back must be the joined one and not a
  // redrawing.
  const auto kept = PictureRasterizer(disk).Rasterize(job, error);
  ASSERT_NE(kept, nullptr) << error;
  EXPECT_TRUE(SamePixels(*kept, *inBands[0])) << "the joined bands are what the cache keeps";
}

// The field most is the limit on bands, and heights lists the expected rows of each band from the
// top. An empty list means the part is not split at all, not that it has one band.
struct BandsCase {
  const char* name;
  int width;
  int height;
  std::size_t most;
  std::vector<int> heights;
};

class PictureRasterizerBandsTest : public ::testing::TestWithParam<BandsCase> {};

TEST_P(PictureRasterizerBandsTest, CoverThePartRowAfterRow) {
  const BandsCase& shape = GetParam();
  const PictureRasterizer::Part part{{10, 20}, {100, 200}, shape.width, shape.height};
  const std::vector<PictureRasterizer::Part> bands = PictureRasterizer::Bands(part, shape.most);
  std::vector<int> heights;
  // Follows the bands down in picture units, not pixels. For 960 rows in four bands each takes 200
  // * 240 / 960 = 50 units, so the tops are 20, 70, 120 and 170; a gap or an overlap would break
  // the chain.
  float top = part.origin.y;
  for (const PictureRasterizer::Part& band : bands) {
    heights.push_back(band.height);
    EXPECT_EQ(band.width, part.width);
    EXPECT_EQ(band.origin.x, part.origin.x);
    EXPECT_EQ(band.size.x, part.size.x);
    EXPECT_FLOAT_EQ(band.origin.y, top);
    EXPECT_FLOAT_EQ(band.size.y, part.size.y * band.height / part.height);
    top += band.size.y;
  }
  EXPECT_EQ(heights, shape.heights);
}

// The uneven case ends its bands at rows 87, 175 and 263, thirds of 263 rounded down, which gives
// 87, 88 and 88. It also stays at three bands where four are permitted.
INSTANTIATE_TEST_SUITE_P(
    Parts, PictureRasterizerBandsTest,
    ::testing::Values(BandsCase{"TheTitlesSky", 540, 960, 4, {240, 240, 240, 240}},
                      BandsCase{"AsManyAsItsPixelsNeed", 512, 300, 4, {150, 150}},
                      BandsCase{"NoMoreThanTheThreads", 540, 960, 3, {320, 320, 320}},
                      BandsCase{"UnevenRows", 1000, 263, 4, {87, 88, 88}},
                      BandsCase{"SmallEnoughForOne", 256, 256, 4, {}},
                      BandsCase{"OneThread", 540, 960, 1, {}}),
    CaseName());

// The pixel counts in job order are 4096, 518400, 8192, 4096, 100 and 16384. Jobs 0 and 3 tie, so
// 0 must stay ahead of 3.
TEST_F(PictureRasterizerTest, TheLargestJobsComeFirstAndEqualOnesInTheirOrder) {
  const auto job = [](int bucket, Vec2 size) {
    return PictureRasterizer::Job{"a.svg", size, bucket, std::nullopt};
  };
  // A part counts by its own width and height: 10 x 10 is 100 pixels, whatever the bucket of 32
  // says.
  const auto part = [](int width, int height) {
    return PictureRasterizer::Job{
        "a.svg", {8, 8}, 32, PictureRasterizer::Part{{0, 0}, {8, 8}, width, height}};
  };
  const std::vector<PictureRasterizer::Job> jobs = {job(64, {64, 64}),  part(540, 960),
                                                    job(128, {64, 32}), job(64, {64, 64}),
                                                    part(10, 10),       job(256, {64, 16})};
  EXPECT_EQ(PictureRasterizer::Pixels(jobs[2]), 128 * 64);
  EXPECT_EQ(PictureRasterizer::Pixels(jobs[5]), 256 * 64);
  EXPECT_EQ(PictureRasterizer::LargestFirst(jobs), (std::vector<std::size_t>{1, 5, 2, 0, 3, 4}));
}

TEST_F(PictureRasterizerTest, NoJobsNeedNoThreads) {
  // The old entry shows that the errors are reset even when there is nothing to do.
  std::vector<std::string> errors{"stale"};
  EXPECT_TRUE(PictureRasterizer().RasterizeAll({}, errors).empty());
  EXPECT_TRUE(errors.empty());
}

TEST_F(PictureRasterizerTest, ThroughTheDiskCacheThePixelsAreTheSameAndAnEditedFileIsNew) {
  const std::string file = Write("dot.svg", Svg("#f00"));
  const auto disk = std::make_shared<PictureDiskCache>(folder_ / "cache");
  const PictureRasterizer cached(disk);
  const PictureRasterizer plain;
  const PictureRasterizer::Job job{file, {64, 32}, 64, {}};
  std::string error;

  const auto first = cached.Rasterize(job, error);
  ASSERT_NE(first, nullptr) << error;
  // The entry is looked up by the picture's text and pixel size, with no path involved, and it
  // must be there as soon as Rasterize has returned.
  ASSERT_NE(disk->Load(Svg("#f00"), 64, 32), nullptr) << "kept once its write is done";
  const auto again = cached.Rasterize(job, error);
  ASSERT_NE(again, nullptr) << error;
  EXPECT_TRUE(SamePixels(*again, *plain.Rasterize(job, error)));

  // The path stays the same and only the text changes, so an answer remembered by path would bring
  // back the red picture.
  Write("dot.svg", Svg("#00f"));
  const auto edited = cached.Rasterize(job, error);
  ASSERT_NE(edited, nullptr) << error;
  EXPECT_TRUE(SamePixels(*edited, *plain.Rasterize(job, error)));
  EXPECT_FALSE(SamePixels(*edited, *first));
}

TEST_F(PictureRasterizerTest, ThreadsSavingTheSameEntriesAtOnceAllGetWholePictures) {
  const auto disk = std::make_shared<PictureDiskCache>(folder_ / "cache");
  const PictureRasterizer cached(disk);
  const std::string file = Write("dot.svg", Svg("#0f0"));
  // All 32 jobs share one text and one size, and so one cache entry, which makes them compete in
  // writing it.
  const std::vector<PictureRasterizer::Job> jobs(32, {file, {64, 32}, 256, {}});
  std::string error;
  const auto expected = PictureRasterizer().Rasterize(jobs[0], error);

  std::vector<std::string> errors;
  const auto all = cached.RasterizeAll(jobs, errors);

  for (std::size_t i = 0; i < all.size(); ++i) {
    ASSERT_NE(all[i], nullptr) << errors[i];
    EXPECT_TRUE(SamePixels(*all[i], *expected)) << i;
  }
  // Whatever order the writes came in, the entry left behind must load as a complete picture, 256
  // x 128 for this bucket.
  const auto kept = disk->Load(Svg("#0f0"), 256, 128);
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(SamePixels(*kept, *expected));
}

}  // namespace
}  // namespace meteors
