/*
 * Checks how a sprite named in scene data becomes a Sprite with a file, and how a bad name stops
 * the load. Each test writes a scene around one sprite value, then reads it through an
 * AssetLibrary opened on the same scratch folder. A good name must resolve to the file written by
 * the fixture; a bad one must throw a DataError that gives the scene file, the place in it and the
 * mistake.
 */
#include "platform/render/sprite.h"

#include <gtest/gtest.h>

#include "platform/assets/asset_folder.h"
#include "platform/assets/asset_library.h"
#include "platform/data/data_error.h"
#include "platform/render/sprite_renderer.h"
#include "support/case_name.h"

namespace meteors {
namespace {

class SpriteTest : public ::testing::Test {
 protected:
  SpriteTest() { folder.Write("sprites/meteors/rock.svg", "<svg width='8' height='8'/>"); }

  // The value goes into the JSON as it stands, so a string must bring its own quotes, while null
  // and 3 go in bare. The path returned is what the error messages begin with.
  std::string SceneWithSprite(const std::string& value) {
    folder.Write("scenes/Sky.json", R"({"objects": [{"name": "Rock", "components": [
      {"type": "SpriteRenderer", "sprite": )" +
                                        value + R"(, "sortingOrder": 3,
       "flipX": true, "color": "#ff000080"}]}]})");
    return (folder.Path() / "scenes/Sky.json").string();
  }

  AssetFolder folder;
};

TEST_F(SpriteTest, ASpriteNamedInDataIsFoundUnderTheSpritesFolder) {
  SceneWithSprite(R"("meteors/rock")");
  AssetLibrary library(folder.Path());
  const SceneData scene = library.ReadScene("Sky");
  const auto* renderer = scene.roots.at(0)->GetComponent<SpriteRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->sprite.Name(), "meteors/rock");
  EXPECT_EQ(std::filesystem::path(renderer->sprite.File()),
            folder.Path() / "sprites/meteors/rock.svg");
  EXPECT_EQ(renderer->sortingOrder, 3);
  EXPECT_TRUE(renderer->flipX);
  // The last two hex digits of #ff000080 are the alpha: 80 is 128 of 255.
  EXPECT_NEAR(renderer->color.a, 128 / 255.0f, 1e-6f);
}

TEST_F(SpriteTest, NullIsNoSprite) {
  SceneWithSprite("null");
  AssetLibrary library(folder.Path());
  const SceneData scene = library.ReadScene("Sky");
  EXPECT_TRUE(scene.roots.at(0)->GetComponent<SpriteRenderer>()->sprite.IsEmpty());
}

struct BadSprite {
  const char* name;
  const char* value;
  std::string message;
};

class BadSpriteTest : public SpriteTest, public ::testing::WithParamInterface<BadSprite> {};

TEST_P(BadSpriteTest, StopsTheLoadNamingTheSpriteAndItsPlace) {
  const std::string file = SceneWithSprite(GetParam().value);
  AssetLibrary library(folder.Path());
  std::string message = GetParam().message;
  // The scratch folder is known only at run time, so the table writes FOLDER where its path
  // belongs.
  const std::size_t folderMark = message.find("FOLDER");
  if (folderMark != std::string::npos) message.replace(folderMark, 6, folder.Path().string());
  try {
    library.ReadScene("Sky");
    // Reached only if ReadScene does not throw; without it a load that wrongly succeeds would
    // pass.
    FAIL() << "no error";
  } catch (const DataError& error) {
    EXPECT_EQ(std::string(error.what()), file + ": objects[0].components[0].sprite: " + message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EachMistake, BadSpriteTest,
    ::testing::Values(
        BadSprite{"MissingFile", R"("meteors/rok")",
                  "sprite \"meteors/rok\": no file FOLDER/sprites/meteors/rok.svg"},
        BadSprite{"WithExtension", R"("meteors/rock.svg")",
                  "sprite \"meteors/rock.svg\": name it without \".svg\""},
        BadSprite{"Empty", R"("")", "a sprite name must not be empty (null means no sprite)"},
        BadSprite{"NotAString", "3",
                  "expected a sprite name such as \"meteors/asteroid/normal\", got the number 3"}),
    CaseName());

}  // namespace
}  // namespace meteors
