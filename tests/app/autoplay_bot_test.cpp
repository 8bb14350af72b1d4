#include "app/autoplay_bot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/game_pool_object_utility.h"
#include "level/level_world.h"
#include "meteors/meteor_data.h"
#include "platform/assets/asset_library.h"
#include "platform/audio/sound_player.h"
#include "platform/input/input.h"
#include "platform/math/angle.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "progress/audio_manager.h"
#include "support/case_name.h"

namespace meteors {
namespace {

using Level = MeteorData::MeteorLevel;

// Slow enough that the layout stays as placed while the bot reacts.
constexpr float kSpeed = 0.5f;
constexpr std::uint64_t kSeed = 3;
constexpr int kFramesToThrow = 120;
// The bot's own aim error and the fall during its reaction, with room to spare.
constexpr float kAimToleranceDegrees = 5;

// One thing placed in the level's view (orthographic size 8 on the default portrait
// screen: x from -4.5 to 4.5, y from -8 to 8; the lower half is near the base).
struct Placed {
  std::string name;
  std::string kind;  // a meteor template, or a pickup's tag
  Vec2 at;
  bool solid = false;
};

// The level as the bot meets it: the game's project and meteor templates, a game manager
// (the bot plays only while a level runs) and the bot on the engine's input, as
// --autoplay puts it.
class BotWorld {
 public:
  BotWorld() {
    GameObject& audio = level.world.CreateObject("AudioManager");
    audio.AddComponent<AudioManager>();
    audio.AddComponent<SoundPlayer>();
    level.AddGameManager();
    // The level's buttons sit in the top corner, clear of the meteors.
    for (Button* button : {level.pauseButton, level.soundButton}) {
      auto* rect = button->Object().AddComponent<RectTransform>();
      rect->anchorMin = rect->anchorMax = rect->pivot = {1, 1};
      rect->sizeDelta = {60, 60};
    }
    level.engine.GetInput().AddSource(
        std::make_unique<AutoplayBot>(level.engine, level.services, kSeed));
  }

  void Place(const Placed& thing) {
    const Template* meteor = library.FindTemplate(thing.kind);
    if (meteor && meteor->Root().GetComponent<MeteorData>()) {
      GameObject& object =
          GamePoolObjectUtility::Instantiate(level.world, meteor, {thing.at.x, thing.at.y, 0}, 0);
      object.SetName(thing.name);
      object.GetComponent<MeteorData>()->InitializeMeteor(Level::Small, kSpeed, thing.solid);
      return;
    }
    // A pickup stands still where it is placed: the bot sees only its tag and position.
    GameObject& pickup = level.world.CreateObject(thing.name);
    pickup.SetTag(thing.kind);
    pickup.GetTransform().SetPosition({thing.at.x, thing.at.y, 0});
  }

  struct Throw {
    std::string thrown;
    float degrees = 0;
  };

  // Runs frames until the bot's first swipe ends: the object it pressed and the swipe's
  // direction (screen and world share their sense).
  std::optional<Throw> FirstThrow(const std::vector<Placed>& placed) {
    std::optional<Vec2> began;
    std::string pressed;
    for (int frame = 0; frame < kFramesToThrow; ++frame) {
      level.RunFrame();
      for (const Touch& touch : level.engine.GetInput().Touches()) {
        if (touch.phase == TouchPhase::Began) {
          began = touch.position;
          pressed = NearestOnScreen(placed, touch.position);
        } else if (touch.phase == TouchPhase::Ended && began &&
                   (touch.position - *began).Length() > 10) {
          const Vec2 swipe = touch.position - *began;
          return Throw{pressed, Degrees(swipe)};
        }
      }
    }
    return std::nullopt;
  }

  static float Degrees(Vec2 v) { return RadiansToDegrees(std::atan2(v.y, v.x)); }

  // Declared before the level: the copies go before the templates they came from.
  AssetLibrary library{METEORS_ASSETS_DIR};
  testing::LevelWorld level{testing::LevelWorld::Tags::Project};

 private:
  Vec2 PositionOf(const std::string& name) {
    GameObject* found = nullptr;
    level.world.ForEachActiveObject([&](GameObject& object) {
      if (object.Name() == name) found = &object;
    });
    return found->GetTransform().Position().XY();
  }

  std::string NearestOnScreen(const std::vector<Placed>& placed, Vec2 screen) {
    std::string nearest;
    float best = 1e9f;
    for (const Placed& thing : placed) {
      const Vec3 world = {PositionOf(thing.name).x, PositionOf(thing.name).y, 0};
      const float d = (level.camera->WorldToScreenPoint(world).XY() - screen).Length();
      if (d < best) {
        best = d;
        nearest = thing.name;
      }
    }
    return nearest;
  }
};

struct PlanCase {
  const char* name;
  std::vector<Placed> placed;
  // Empty when the bot should throw nothing.
  std::string thrown;
  // What the swipe aims at; empty for straight up.
  std::string target;
};

void PrintTo(const PlanCase& plan, std::ostream* out) { *out << plan.name; }

class AutoplayBotPlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(AutoplayBotPlanTest, ThrowsTheChosenMeteorAtItsTarget) {
  const PlanCase& plan = GetParam();
  BotWorld bot;
  for (const Placed& thing : plan.placed) bot.Place(thing);
  // The bot looks in the first frame, when things stand as placed.
  auto placedAt = [&](const std::string& name) {
    return std::ranges::find(plan.placed, name, &Placed::name)->at;
  };
  const float expected = plan.thrown.empty() || plan.target.empty()
                             ? 90
                             : BotWorld::Degrees(placedAt(plan.target) - placedAt(plan.thrown));

  const std::optional<BotWorld::Throw> thrown = bot.FirstThrow(plan.placed);

  if (plan.thrown.empty()) {
    EXPECT_FALSE(thrown) << "threw " << thrown->thrown;
    return;
  }
  ASSERT_TRUE(thrown) << "no throw within " << kFramesToThrow << " frames";
  EXPECT_EQ(thrown->thrown, plan.thrown);
  EXPECT_NEAR(thrown->degrees, expected, kAimToleranceDegrees);
}

const Placed kLoneExplosion{"Explosion", "ExplosionMeteor", {-2, 1}, true};
const Placed kAboveExplosion{"AboveExplosion", "NormalMeteor", {-2, 4}};
const Placed kLowPair{"Low", "NormalMeteor", {2.5f, 2}};
const Placed kHighPair{"High", "NormalMeteor", {2.5f, 4.5f}};

INSTANTIATE_TEST_SUITE_P(
    Rules, AutoplayBotPlanTest,
    ::testing::Values(
        PlanCase{"AStarInReachGetsTheMeteorBelowIt",
                 {{"Meteor", "NormalMeteor", {0, 1}}, {"Star", "YellowStar", {1.5f, 5}}},
                 "Meteor",
                 "Star"},
        PlanCase{"EveryStarKindCounts",
                 {{"Meteor", "NormalMeteor", {0, 1}}, {"Star", "BlueStar", {-1.5f, 5}}},
                 "Meteor",
                 "Star"},
        PlanCase{"APowerUpInReachGetsTheMeteorBelowIt",
                 {{"Meteor", "NormalMeteor", {0, 1}}, {"PowerUp", "Shield", {1.5f, 5}}},
                 "Meteor",
                 "PowerUp"},
        PlanCase{"APowerUpComesBeforeAStar",
                 {{"Meteor", "NormalMeteor", {0, 1}},
                  {"Star", "YellowStar", {-1.5f, 5}},
                  {"PowerUp", "BlackHole", {1.5f, 5}}},
                 "Meteor",
                 "PowerUp"},
        PlanCase{"AStarOutOfReachIsLeft",
                 {{"Meteor", "NormalMeteor", {0, 0.5f}}, {"Star", "GreenStar", {3, 6}}},
                 "Meteor",
                 ""},
        PlanCase{"AMeteorNearTheBaseComesBeforeAStar",
                 {{"Meteor", "NormalMeteor", {0, 1}},
                  {"Lowest", "NormalMeteor", {0.5f, -2}},
                  {"Star", "YellowStar", {1.5f, 5}}},
                 "Meteor",
                 "Lowest"},
        // The solid meteor in the way cannot be thrown at the star either.
        PlanCase{"AStarBehindAMeteorIsLeft",
                 {{"Meteor", "NormalMeteor", {0, 0.5f}},
                  {"InTheWay", "NormalMeteor", {0.75f, 3}, true},
                  {"Star", "YellowStar", {2.6f, 5.5f}}},
                 "Meteor",
                 "InTheWay"},
        PlanCase{"ALoneExplosionMeteorIsLeftForLater",
                 {kLoneExplosion, kAboveExplosion, kLowPair, kHighPair},
                 "High",
                 "Low"},
        PlanCase{"AnExplosionMeteorAmongOthersIsStruck",
                 {kLoneExplosion,
                  {"Neighbour", "NormalMeteor", {0, 1.2f}},
                  kAboveExplosion,
                  kLowPair,
                  kHighPair},
                 "AboveExplosion",
                 "Explosion"},
        // Nothing above it to blast: thrown up, it would fly off unbroken.
        PlanCase{"ALoneExplosionMeteorIsNotThrownAway",
                 {{"Explosion", "ExplosionMeteor", {-2, 3}},
                  {"Lower", "NormalMeteor", {2.5f, 2.9f}, true}},
                 "",
                 ""},
        PlanCase{"ALoneExplosionMeteorNearTheBaseIsStruck",
                 {{"Explosion", "ExplosionMeteor", {-2, -2}, true},
                  {"AboveExplosion", "NormalMeteor", {-2, 1}},
                  kLowPair,
                  kHighPair},
                 "AboveExplosion",
                 "Explosion"}),
    CaseName());

}  // namespace
}  // namespace meteors
