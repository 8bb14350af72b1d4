#include "platform/render/picture_rasterizer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_dir.h"

namespace meteors {
namespace {

std::string Svg(const char* fill) {
  std::ostringstream svg;
  svg << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 32">)"
      << R"(<circle cx="20" cy="16" r="14" fill=")" << fill << R"("/></svg>)";
  return svg.str();
}

bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
  return a.w == b.w && a.h == b.h && a.format->format == b.format->format &&
         std::memcmp(a.pixels, b.pixels, static_cast<std::size_t>(a.pitch) * a.h) == 0;
}

class PictureRasterizerTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    const std::filesystem::path file = folder_ / name;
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
  EXPECT_EQ(pixels->w, 128);
  EXPECT_EQ(pixels->h, 64);
}

TEST_F(PictureRasterizerTest, ManyAtOnceGiveWhatEachGivesAloneInTheOrderAskedWithTheFailures) {
  const PictureRasterizer rasterizer;
  const std::string red = Write("red.svg", Svg("#f00"));
  const std::string blue = Write("blue.svg", Svg("#00f"));
  std::vector<PictureRasterizer::Job> jobs;
  for (int i = 0; i < 24; ++i) {
    jobs.push_back({i % 2 ? red : blue, {64, 32}, 32 << (i % 3), {}});
  }
  jobs.push_back({(folder_ / "missing.svg").string(), {64, 32}, 64, {}});

  std::vector<std::string> errors;
  const std::vector<PictureRasterizer::SurfacePointer> all = rasterizer.RasterizeAll(jobs, errors);

  ASSERT_EQ(all.size(), jobs.size());
  ASSERT_EQ(errors.size(), jobs.size());
  for (std::size_t i = 0; i + 1 < jobs.size(); ++i) {
    std::string error;
    const auto alone = rasterizer.Rasterize(jobs[i], error);
    ASSERT_NE(all[i], nullptr) << i << ": " << errors[i];
    EXPECT_TRUE(SamePixels(*all[i], *alone)) << i;
    EXPECT_EQ(errors[i], "") << i;
  }
  EXPECT_EQ(all.back(), nullptr);
  EXPECT_NE(errors.back(), "");
}

TEST_F(PictureRasterizerTest, NoJobsNeedNoThreads) {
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
  ASSERT_NE(disk->Load(Svg("#f00"), 64, 32), nullptr) << "kept once its write is done";
  const auto again = cached.Rasterize(job, error);
  ASSERT_NE(again, nullptr) << error;
  EXPECT_TRUE(SamePixels(*again, *plain.Rasterize(job, error)));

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
  const std::vector<PictureRasterizer::Job> jobs(32, {file, {64, 32}, 256, {}});
  std::string error;
  const auto expected = PictureRasterizer().Rasterize(jobs[0], error);

  std::vector<std::string> errors;
  const auto all = cached.RasterizeAll(jobs, errors);

  for (std::size_t i = 0; i < all.size(); ++i) {
    ASSERT_NE(all[i], nullptr) << errors[i];
    EXPECT_TRUE(SamePixels(*all[i], *expected)) << i;
  }
  const auto kept = disk->Load(Svg("#0f0"), 256, 128);
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(SamePixels(*kept, *expected));
}

}  // namespace
}  // namespace meteors
