/*
 * Checks which world the ground base manager places for the theme name in the store. The fixture
 * makes one named template per theme and hands them to a manager on an inactive object; activating
 * that object is what makes the manager place a world, so the theme has to be stored first. The
 * outcome is read back by collecting active objects whose names start with "World ".
 */
#include "level/ground_base_manager.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "level/level_world.h"
#include "progress/game_information.h"
#include "support/case_name.h"

namespace meteors {
namespace {

using testing::LevelWorld;

struct ThemeCase {
  std::string name;
  std::string storedTheme;
  int worldIndex;
};

class GroundBaseManagerTest : public ::testing::TestWithParam<ThemeCase> {
 protected:
  GroundBaseManagerTest() {
    for (std::size_t i = 0; i < worlds.size(); ++i) {
      worlds[i] =
          std::make_unique<Template>(std::make_unique<GameObject>("World " + std::to_string(i)));
      // Moves the template away from the origin, so a world found at 0 shows that the manager sets
      // the position and does not keep the template's.
      worlds[i]->Root().GetTransform().SetLocalPosition({5, 5, 5});
    }
  }

  GroundBaseManager& AddManager() {
    GameObject& object = level.world.CreateObject("Ground Base Manager");
    object.SetActive(false);  // so that the list is in place before it is created
    auto& manager = *object.AddComponent<GroundBaseManager>();
    for (std::size_t i = 0; i < worlds.size(); ++i) manager.worlds[i] = worlds[i].get();
    object.SetActive(true);
    return manager;
  }

  // The names of the root objects made from a world template.
  std::vector<std::string> PlacedWorlds() {
    std::vector<std::string> placed;
    level.world.ForEachActiveObject([&](GameObject& object) {
      if (object.Name().starts_with("World ")) placed.push_back(object.Name());
    });
    return placed;
  }

  LevelWorld level;
  // Sized by the manager's own list of theme names, with the index in a template's name matching
  // its slot.
  std::array<std::unique_ptr<Template>, GroundBaseManager::kThemeNames.size()> worlds;
};

TEST_P(GroundBaseManagerTest, PlacesTheWorldOfTheStoredThemeAtTheOrigin) {
  level.store.SetString(GameInformation::kCurrentThemeKey, GetParam().storedTheme);
  AddManager();

  // Comparing the whole list also catches a second world or none at all.
  ASSERT_EQ(PlacedWorlds(),
            std::vector<std::string>{"World " + std::to_string(GetParam().worldIndex)});
  level.world.ForEachActiveObject([&](GameObject& object) {
    if (!object.Name().starts_with("World ")) return;
    const Vec3 position = object.GetTransform().Position();
    EXPECT_EQ(position.x, 0);
    EXPECT_EQ(position.y, 0);
    EXPECT_EQ(position.z, 0);
    EXPECT_EQ(object.GetTransform().Rotation(), 0);
  });
}

// A name has to match exactly, case included: "Night Theme" gives world 7, but "night theme" gives
// world 0, as do an empty and an unknown name.
INSTANTIATE_TEST_SUITE_P(Themes, GroundBaseManagerTest,
                         ::testing::Values(ThemeCase{"City", "City Theme", 0},
                                           ThemeCase{"Western", "Western Theme", 1},
                                           ThemeCase{"Night", "Night Theme", 7},
                                           ThemeCase{"Holiday", "Holiday Theme", 8},
                                           ThemeCase{"LowerCaseNight", "night theme", 0},
                                           ThemeCase{"Empty", "", 0},
                                           ThemeCase{"Unknown", "Moon Theme", 0}),
                         CaseName());

}  // namespace
}  // namespace meteors
