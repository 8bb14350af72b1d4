/*
 * Checks that pictures rasterized ahead of the first frame are the very ones the renderer then
 * asks for. A disk cache links the two: the first pass fills a folder, and the renderer draws from
 * the same cache. Comparing the folder's files and write times before and after shows whether
 * anything was made anew.
 */
#include "platform/runtime/pictures_ahead.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/render/sprite_stage.h"
#include "support/temp_dir.h"

namespace meteors {
namespace {

constexpr const char* kHalves =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
    R"(<rect width="50" height="100" fill="#ff0000"/>)"
    R"(<rect x="50" width="50" height="100" fill="#0000ff"/></svg>)";

// Each file of the folder and when it was last written.
std::map<std::filesystem::path, std::filesystem::file_time_type> FilesIn(
    const std::filesystem::path& folder) {
  std::map<std::filesystem::path, std::filesystem::file_time_type> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    files[entry.path()] = entry.last_write_time();
  }
  return files;
}

TEST(PicturesAheadTest, TheFirstFrameThenFindsEveryPictureItShowsInTheCache) {
  testing::SpriteStage stage;
  stage.folder.Write("sprites/halves.svg", kHalves);
  stage.AddCamera();
  // A backdrop larger than the 200 x 100 screen, cut to what shows, and a small sprite.
  stage.AddSprite("halves", {0.3f, 0, 0}).GetTransform().SetLocalScale({5, 5, 1});
  stage.AddSprite("halves", {1, 0.5f, 0}, 1);
  TempDir folder;
  auto disk = std::make_shared<PictureDiskCache>(folder.Path());

  // Waits for the work to end, since the folder is listed right after.
  PicturesAhead::Rasterize(stage.engine.GetWorld(), 200, 100, disk).wait();
  const auto ahead = FilesIn(folder.Path());
  // One SVG gives two files, because the cut backdrop and the small sprite need different
  // pictures.
  ASSERT_EQ(ahead.size(), 2u);

  stage.renderer.Textures().SetDiskCache(disk);
  stage.renderer.Textures().Prepare([&] { stage.renderer.DrawFrame(stage.engine.GetWorld()); });
  stage.renderer.DrawFrame(stage.engine.GetWorld());
  stage.renderer.Textures().SetDiskCache(nullptr);
  disk.reset();

  EXPECT_EQ(FilesIn(folder.Path()), ahead) << "nothing rasterized again";
  // The backdrop's halves meet at x 115, 0.3 units of 50 pixels right of the centre, and the small
  // sprite's at x 150.
  EXPECT_EQ(stage.canvas.PixelAt(114, 80), 0xffff0000u);
  EXPECT_EQ(stage.canvas.PixelAt(116, 80), 0xff0000ffu);
  EXPECT_EQ(stage.canvas.PixelAt(140, 25), 0xffff0000u);
  EXPECT_EQ(stage.canvas.PixelAt(160, 25), 0xff0000ffu);
}

}  // namespace
}  // namespace meteors
