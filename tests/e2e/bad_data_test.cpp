#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/assets_folder.h"
#include "e2e/meteors_process.h"

namespace meteors {
namespace {

struct BrokenScene {
  std::string what;
  std::string scene;
  // The line after "<scene file>: ".
  std::string placeAndMessage;
};

TEST(BadDataTest, BrokenSceneStopsTheRunWithOneLineNamingFileAndPlace) {
  const BrokenScene cases[] = {
      {"malformed JSON", R"({"objects": [{"name": "A",}]})", "line 1, column 27: "},
      {"unknown component type",
       R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Telescope"}]}]})",
       "objects[1].components[0].type: unknown component type 'Telescope'"},
      {"unknown field",
       R"({"objects": [{"name": "Cam", "components": [{"type": "Camera", "zoom": 2}]}]})",
       "objects[0].components[0].zoom: unknown field of Camera"},
      {"wrong value type",
       R"({"objects": [{"components": [{"type": "Camera", "orthographicSize": "big"}]}]})",
       "objects[0].components[0].orthographicSize: expected a number"},
      {"reference to no template",
       R"({"objects": [{"name": "P", "children": [{"template": "NoSuchMeteor"}]}]})",
       "objects[0].children[0].template: no template 'NoSuchMeteor'"},
      {"reference to no sprite",
       R"({"objects": [{"components": [{"type": "SpriteRenderer", "sprite": "no/such"}]}]})",
       "objects[0].components[0].sprite: "},
      {"unknown tag", R"({"objects": [{"name": "A", "tag": "Meteor"}]})",
       "objects[0].tag: unknown tag 'Meteor'"},
      {"unknown layer", R"({"objects": [{"name": "A", "layer": "Sky"}]})",
       "objects[0].layer: unknown layer 'Sky'"},
  };
  for (const BrokenScene& broken : cases) {
    AssetsFolder assets;
    TempDir data;
    assets.AddScene("Broken", broken.scene);
    const MeteorsRun run =
        RunMeteors({"--headless", "--assets", assets.Path(), "--data-dir", data.Path().string(),
                    "--scene", "Broken", "--frames", "5", "--stats"});
    EXPECT_EQ(run.exitCode, 1) << broken.what;
    ASSERT_EQ(run.ErrLines().size(), 1u) << broken.what << ": " << run.err;
    const std::string expected = assets.File("scenes/Broken.json") + ": " + broken.placeAndMessage;
    EXPECT_EQ(run.ErrLines()[0].rfind(expected, 0), 0u) << broken.what << ": " << run.err;
    EXPECT_TRUE(run.out.empty()) << broken.what << ": a failed run prints no statistics";
  }
}

TEST(BadDataTest, BrokenTemplateIsNamedByItsOwnFile) {
  AssetsFolder assets;
  TempDir data;
  assets.Write("templates/Rock.json", R"({"name": "Rock", "layer": "Sky"})");
  assets.AddScene("Quarry", R"({"objects": [{"template": "Rock"}]})");
  const MeteorsRun run = RunMeteors({"--headless", "--assets", assets.Path(), "--data-dir",
                                     data.Path().string(), "--scene", "Quarry", "--frames", "1"});
  EXPECT_EQ(run.exitCode, 1);
  ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
  EXPECT_EQ(
      run.ErrLines()[0].rfind(assets.File("templates/Rock.json") + ": layer: unknown layer", 0), 0u)
      << run.err;
}

TEST(BadDataTest, MissingProjectOrUnknownSceneExitsWithCodeOne) {
  TempDir empty;
  const MeteorsRun noProject = RunMeteors(
      {"--headless", "--assets", empty.Path().string(), "--data-dir", empty.Path().string()});
  EXPECT_EQ(noProject.exitCode, 1);
  ASSERT_EQ(noProject.ErrLines().size(), 1u) << noProject.err;
  EXPECT_NE(noProject.err.find((empty / "project.json").string()), std::string::npos);

  AssetsFolder assets;
  const MeteorsRun unknown = RunMeteors({"--headless", "--assets", assets.Path(), "--data-dir",
                                         empty.Path().string(), "--scene", "Atlantis"});
  EXPECT_EQ(unknown.exitCode, 1);
  ASSERT_EQ(unknown.ErrLines().size(), 1u) << unknown.err;
  EXPECT_EQ(unknown.ErrLines()[0].rfind("meteors: unknown scene 'Atlantis'", 0), 0u) << unknown.err;
}

}  // namespace
}  // namespace meteors
