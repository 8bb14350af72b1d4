/*
 * Checks the level's star count in two ways: that it follows the stars caught, and that it fits on
 * the screen. The first test opens the level scene, catches one star of each kind with a thrown
 * meteor and compares the label, the stars manager and the popups after each catch. The layout
 * test builds its own world for each language and screen size, then compares the screen rectangles
 * of the count and the new-best banner with those of the other HUD elements.
 */
#include "level/level_stars_counter.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/game_names.h"
#include "core/game_pool_object_utility.h"
#include "meteors/meteor_data.h"
#include "pickups/star_data.h"
#include "pickups/stars_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "screens/screens_world.h"
#include "support/case_name.h"

namespace meteors {
namespace {

constexpr std::string_view kCounter = "HUD Canvas/Stars Corner/Level Stars";
constexpr std::string_view kCount = "HUD Canvas/Stars Corner/Level Stars/Count";
constexpr Vec3 kCatchAt{0, 2, 0};

// The level scene as the game loads it, where stars of the game's templates are caught
// by a thrown meteor put right on them.
class LevelStarsCounterTest : public ::testing::Test {
 protected:
  void SetUp() override { world.Open("Level"); }

  World& Scene() { return world.engine.GetWorld(); }
  const std::string& Count() { return world.Find(kCount).GetComponent<Text>()->GetText(); }
  // Read from the template, so the expected sums follow the game's data and no reward is written
  // down here.
  int RewardOf(std::string_view star) {
    return world.library.GetTemplate(star).Root().GetComponent<StarData>()->RewardValue();
  }

  // Star and meteor are put on the same point, and both have speed 0 so that neither drifts off
  // before they touch. The thrown layer is what marks the meteor as one that catches stars. The
  // two frames let the catch happen and show in the labels.
  void Catch(std::string_view star) {
    GameObject& caught =
        GamePoolObjectUtility::Instantiate(Scene(), &world.library.GetTemplate(star), kCatchAt, 0);
    caught.GetComponent<StarData>()->SetSpeed(0);
    GameObject& meteor = GamePoolObjectUtility::Instantiate(
        Scene(), &world.library.GetTemplate("NormalMeteor"), kCatchAt, 0);
    meteor.GetComponent<MeteorData>()->InitializeMeteor(MeteorData::MeteorLevel::Small, 0, false);
    meteor.SetLayer(GameLayers::kThrownMeteor);
    world.RunFrame();
    world.RunFrame();
  }

  // The popup labels showing a "+N" with the star beside it.
  std::vector<std::string> StarPopups() {
    // A label with alpha 0 is not showing, and one without an image is not a star's popup, so both
    // are passed over.
    std::vector<std::string> shown;
    const GameObject& popups = world.Find("HUD Canvas/Points Popups");
    for (std::size_t i = 0; i < popups.ChildCount(); ++i) {
      const GameObject& label = *popups.Child(i);
      const Image* star = label.GetComponentInChildren<Image>();
      if (label.GetComponent<Text>()->color.a > 0 && star)
        shown.push_back(label.GetComponent<Text>()->text);
    }
    return shown;
  }

  testing::ScreensWorld world;
};

TEST_F(LevelStarsCounterTest, TheCountIsTheLevelsStarsOfEveryKindAndANewLevelStartsItAtZero) {
  EXPECT_EQ(Count(), "0");
  const std::vector<std::string_view> kinds{"YellowStar", "GreenStar", "BlueStar"};
  // Neighbouring kinds must differ in reward. Otherwise a count that added the previous kind's
  // reward again would still give the right sum.
  ASSERT_NE(RewardOf(kinds[0]), RewardOf(kinds[1]));
  ASSERT_NE(RewardOf(kinds[1]), RewardOf(kinds[2]));

  int caught = 0;
  for (std::string_view kind : kinds) {
    Catch(kind);
    caught += RewardOf(kind);
    // Fatal, since the label and popup checks mean little if the star was never caught.
    ASSERT_EQ(StarsManager::Instance(Scene()).GetLevelCollectedStars(), caught) << kind;
    EXPECT_EQ(Count(), std::to_string(caught)) << "the game-over menu's figure, after " << kind;
    const std::vector<std::string> popups = StarPopups();
    EXPECT_NE(std::find(popups.begin(), popups.end(), "+" + std::to_string(RewardOf(kind))),
              popups.end())
        << kind << " shows its reward where it was caught";
  }

  // Opening the scene again must clear both the count and the popups left by the last catch.
  world.Open("Level");
  EXPECT_EQ(Count(), "0");
  EXPECT_TRUE(StarPopups().empty());
}

// The comparisons are strict, so rectangles that only share an edge don't overlap: one ending at x
// = 100 and another starting there are fine.
bool Overlap(const UiRect& a, const UiRect& b) {
  return a.x < b.Right() && b.x < a.Right() && a.y < b.Top() && b.y < a.Top();
}

struct ShapeCase {
  std::string name;
  std::string_view language;
  int width;
  int height;
};

class LevelStarsLayoutTest : public ::testing::TestWithParam<ShapeCase> {};

// The count, its icon and the new-best banner beside the score, the wave, the pause and
// sound buttons and the wave banner (at rest), on every supported screen.
TEST_P(LevelStarsLayoutTest, TheCountAndTheBannerFitBesideTheHudAndMirrorInArabic) {
  const ShapeCase& c = GetParam();
  testing::ScreensWorld world(c.language);
  // The size is set before the scene opens, so the level is laid out for this screen from the
  // start. The same size is given to ScreenRect below.
  world.engine.GetScreen().Resize(c.width, c.height);
  world.Open("Level");
  const Vec2 screen{static_cast<float>(c.width), static_cast<float>(c.height)};
  auto rect = [&](std::string_view path) {
    return UiLayout::ScreenRect(world.Find(path), screen).value();
  };
  const bool arabic = c.language == Localization::kArabic;
  const UiRect counter = rect(kCounter);
  const UiRect banner = rect("LevelCanvas/New Best Banner");
  // The wave display has a separate object for Arabic, so the one that belongs to the case's
  // language is compared.
  const std::vector<std::string> hud{
      "HUD Canvas/Score Display", arabic ? "HUD Canvas/Arabic Wave" : "HUD Canvas/English Wave",
      "LevelCanvas/Pause Button", "LevelCanvas/Sound Button", "LevelCanvas/Wave Banner"};
  for (const std::string& element : hud) {
    EXPECT_FALSE(Overlap(counter, rect(element))) << "the count covers " << element;
    EXPECT_FALSE(Overlap(banner, rect(element))) << "the banner covers " << element;
  }
  EXPECT_FALSE(Overlap(counter, banner));
  // The overlap checks say nothing about the screen's edges, so the left and right limits are
  // checked apart.
  EXPECT_GE(counter.x, 0);
  EXPECT_LE(counter.Right(), screen.x);
  EXPECT_GE(banner.x, 0);
  EXPECT_LE(banner.Right(), screen.x);

  const float icon = rect(std::string(kCounter) + "/Icon").Center().x;
  const float count = rect(kCount).Center().x;
  // Comparing with the flag tests both directions at once. On a screen 540 wide the count's centre
  // must be right of 270 in Arabic, and at or left of it in English.
  EXPECT_EQ(counter.Center().x > screen.x / 2, arabic) << "under the pause button, or mirrored";
  EXPECT_EQ(icon > count, arabic) << "the icon comes first in reading order";
}

// Two languages times five sizes give ten cases, portrait and landscape. Language and size
// together, as in a name ending in 540x960, keep the test names distinct.
std::vector<ShapeCase> Shapes() {
  std::vector<ShapeCase> cases;
  for (std::string_view language : {Localization::kEnglish, Localization::kArabic}) {
    for (const auto& [width, height] :
         {std::pair{540, 960}, {320, 480}, {1280, 720}, {960, 540}, {1080, 1920}}) {
      cases.push_back({std::string(language) + std::to_string(width) + "x" + std::to_string(height),
                       language, width, height});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelStarsLayoutTest, ::testing::ValuesIn(Shapes()), CaseName());

}  // namespace
}  // namespace meteors
