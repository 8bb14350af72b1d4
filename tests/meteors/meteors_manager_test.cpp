/*
 * Runs the meteor spawner through many waves of simulated time and compares what it releases with
 * tables of the expected difficulty. SpawnerWorld supplies the camera, height marker, templates
 * and wave variable; AddSpawner creates the spawner, and RunFrame advances a tenth of a second,
 * copies the meteors it finds into a Batch and returns them to the pool. RunThroughWave repeats
 * this and collects the batches, while small table functions such as BatchMin, LevelRange and
 * SolidFrom say what a wave allows. Kinds, sizes and positions vary from draw to draw, so the
 * tests check bounds, limits and shares over many batches, not fixed sequences.
 */
#include "meteors/meteors_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/game_pool_object_utility.h"
#include "core/integer_variable.h"
#include "meteors/meteor_data.h"
#include "platform/assets/asset_library.h"
#include "platform/render/camera.h"
#include "platform/runtime/engine.h"
#include "platform/services/localization.h"
#include "platform/services/platform_services.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/text.h"
#include "support/services_in_world.h"
#include "support/test_services_setup.h"

namespace meteors {
namespace {

using Level = MeteorData::MeteorLevel;

// With this step a batch comes every 30 frames and a wave lasts about 100.
constexpr double kFrame = 0.1;
constexpr float kSpawnHeight = 6.5f;
// The order is the unlock order and fills the spawner's slots by index. Each name serves both as
// the template's name and as the tag its meteors are found by.
const std::vector<std::string> kTags{"NormalMeteor", "RicochetMeteor", "ExplosionMeteor",
                                     "TeleportationMeteor"};

// A copy of one meteor's values, taken because the meteor goes back to the pool in the same frame
// and may be reused for a later batch.
struct Spawned {
  std::string tag;
  Level level;
  bool isSolid;
  float speed;
  Vec3 position;
};

struct Batch {
  int wave;
  double levelTime;
  std::vector<Spawned> meteors;

  int Count(const std::function<bool(const Spawned&)>& match) const {
    return static_cast<int>(std::count_if(meteors.begin(), meteors.end(), match));
  }
  int CountTag(const std::string& tag) const {
    return Count([&](const Spawned& m) { return m.tag == tag; });
  }
};

// A level as the spawner sees it: the real meteor templates, the shared wave variable,
// the stored language, a main camera and the spawn-height marker. Each frame's batch is
// read and put back in the pools at once, so every batch is seen on its own.
class SpawnerWorld {
 public:
  explicit SpawnerWorld(float cameraSize = CameraView::kDefaultOrthographicSize,
                        float cameraX = 0) {
    // The pool is reached through static functions and not owned by this world, so it is emptied
    // before objects left by an earlier world could be handed out.
    GamePoolObjectUtility::ClearThePool();
    GameObject& camera = engine.GetWorld().CreateObject("Main Camera");
    camera.SetTag(Camera::kMainTag);
    camera.GetTransform().SetPosition({cameraX, 0, -10});
    camera.AddComponent<Camera>()->orthographicSize = cameraSize;
    GameObject& marker = engine.GetWorld().CreateObject("Spawn Height");
    marker.GetTransform().SetPosition({3, kSpawnHeight, 0});
    spawnHeight = &marker;
  }

  // The spawner with the four kinds in unlock order and every chance at 100, configured
  // further by `configure` before it is created.
  MeteorsManager& AddSpawner(const std::function<void(MeteorsManager&)>& configure = {}) {
    GameObject& object = engine.GetWorld().CreateObject("MeteorsSpawner");
    // Inactive while it is set up: the spawner starts when the object is switched on, and by then
    // its wave variable, templates and chances must be in place.
    object.SetActive(false);
    auto* spawner = object.AddComponent<MeteorsManager>();
    spawner->currentWave = &wave;
    for (std::size_t i = 0; i < kTags.size(); ++i) {
      spawner->meteorTypes[i] = &library.GetTemplate(kTags[i]);
    }
    spawner->ySpawningPosition = spawnHeight;
    spawner->smallMeteorChance = spawner->mediumMeteorChance = spawner->largeMeteorChance = 100;
    spawner->smallSolidChance = spawner->mediumSolidChance = spawner->largeSolidChance = 100;
    if (configure) configure(*spawner);
    object.SetActive(true);
    return *spawner;
  }

  std::optional<Batch> RunFrame() {
    engine.RunFrame(kFrame);
    Batch batch{wave.IntegerValue(), engine.GetClock().LevelTime(), {}};
    for (const std::string& tag : kTags) {
      std::vector<GameObject*> found;
      engine.GetWorld().FindAllWithTag(ProjectTag(tag), found);
      for (GameObject* meteor : found) {
        const auto& data = *meteor->GetComponent<MeteorData>();
        batch.meteors.push_back({tag, data.Level(), data.IsSolidMeteor(), data.MeteorSpeed(),
                                 meteor->GetTransform().Position()});
        GamePoolObjectUtility::Destroy(*meteor);
      }
    }
    if (batch.meteors.empty()) return std::nullopt;
    return batch;
  }

  // Every batch released until the wave reaches `lastWave`, that wave's batches included.
  std::vector<Batch> RunThroughWave(int lastWave) {
    std::vector<Batch> batches;
    // The wave is tested before a frame runs, so the loop ends after the frame that lifts it past
    // lastWave. A spawner must have been added first, as it is what raises the wave.
    while (wave.IntegerValue() <= lastWave) {
      if (auto batch = RunFrame()) batches.push_back(std::move(*batch));
    }
    batches.pop_back();  // the first batch of the wave after
    return batches;
  }

  // Members are built from top to bottom and destroyed in reverse: the services need the store and
  // the engine's clock, and the library outlives the engine whose objects were made from its
  // templates.
  AssetLibrary library{METEORS_ASSETS_DIR};
  SettingsStore store = SettingsStore::InMemory();
  Engine engine;
  PlatformServices services{store, engine.GetClock(), testing::TestServicesSetup()};
  testing::ServicesInWorld servicesInWorld{engine, services};
  IntegerVariable wave;
  GameObject* spawnHeight = nullptr;
};

// The difficulty at a wave as the game design states it, value by value: {from wave, value}.
template <class V>
V At(int wave, const std::vector<std::pair<int, V>>& steps) {
  // Starts from the first value, so a wave below the first step gets it too. The steps must be
  // non-empty and in rising order because the last one reached wins: for BatchMin at wave 9 the
  // steps 1, 3 and 8 apply and the result is 4.
  V value = steps.front().second;
  for (const auto& [from, v] : steps) {
    if (wave >= from) value = v;
  }
  return value;
}
int BatchMin(int w) { return At<int>(w, {{1, 2}, {3, 3}, {8, 4}, {15, 5}}); }
// The two bounds move at different waves: at wave 6 a batch holds 3 to 5 meteors, at wave 25
// between 5 and 13.
int BatchMax(int w) { return At<int>(w, {{1, 3}, {3, 4}, {5, 5}, {8, 6}, {15, 8}, {25, 13}}); }
float SpeedMin(int w) {
  return At<float>(w, {{1, 1.0f}, {4, 1.2f}, {5, 1.3f}, {10, 1.5f}, {14, 1.8f}, {20, 2.0f}});
}
float SpeedMax(int w) { return At<float>(w, {{1, 1.5f}, {3, 1.8f}, {12, 2.1f}, {20, 2.6f}}); }
int SolidLimit(int w) { return At<int>(w, {{1, 1}, {8, 2}, {15, 3}}); }
int TeleportLimit(int w) { return At<int>(w, {{1, 1}, {25, 2}}); }

int UnlockWave(const std::string& tag) {
  const std::map<std::string, int> waves{{"NormalMeteor", 1},
                                         {"RicochetMeteor", 4},
                                         {"ExplosionMeteor", 7},
                                         {"TeleportationMeteor", 12}};
  return waves.at(tag);
}

// How many size levels a kind may have at a wave: from which wave two and three.
int LevelRange(const std::string& tag, int w) {
  const std::map<std::string, std::pair<int, int>> from{{"NormalMeteor", {2, 6}},
                                                        {"RicochetMeteor", {8, 16}},
                                                        {"ExplosionMeteor", {15, 20}},
                                                        {"TeleportationMeteor", {18, 21}}};
  const auto [two, three] = from.at(tag);
  // The later wave is tested first, since a wave past it is also past the earlier one. For an
  // explosion meteor, wave 14 gives 1, 15 gives 2 and 20 gives 3; a level is allowed when its
  // number is below the result.
  return w >= three ? 3 : w >= two ? 2 : 1;
}

// From which wave a kind may be solid, by level.
int SolidFrom(const std::string& tag, Level level) {
  // Entries stand in the order Small, Medium, Large, because the level's numeric value is the
  // index: a medium ricochet meteor takes entry 1, wave 14.
  const std::map<std::string, std::vector<int>> from{{"NormalMeteor", {3, 5, 11}},
                                                     {"RicochetMeteor", {9, 14, 19}},
                                                     {"ExplosionMeteor", {10, 17, 23}},
                                                     {"TeleportationMeteor", {13, 22, 24}}};
  return from.at(tag)[static_cast<std::size_t>(level)];
}
bool MaySolid(const Spawned& m, int w) { return w >= SolidFrom(m.tag, m.level); }

TEST(MeteorsManagerTest, TheWaveMovesOnOncePerTenSecondsOfLevelTimeInTheSharedVariable) {
  SpawnerWorld world;
  world.wave.SetIntegerValue(7);  // left over from an earlier level
  world.AddSpawner();
  EXPECT_EQ(world.wave.IntegerValue(), 1);

  double previousTime = 0;
  while (world.wave.IntegerValue() < 6) {
    const int before = world.wave.IntegerValue();
    world.RunFrame();
    const int after = world.wave.IntegerValue();
    const double now = world.engine.GetClock().LevelTime();
    ASSERT_LE(after - before, 1);
    // Level time grows in tenths, so the change is pinned between two frames and not to an exact
    // time: going from wave 1 to 2 needs this frame past 10 seconds and the one before at 10 or
    // less.
    if (after != before) {
      // Wave w begins in the first frame whose level time is past 10 * (w - 1).
      EXPECT_GT(now, 10.0 * before) << "wave " << after;
      EXPECT_LE(previousTime, 10.0 * before) << "wave " << after;
    }
    previousTime = now;
  }
}

TEST(MeteorsManagerTest, TheFirstBatchLeavesAtOnceAndTheNextEveryThreeSecondsOfLevelTime) {
  SpawnerWorld world;
  world.AddSpawner();
  const auto first = world.RunFrame();
  ASSERT_TRUE(first.has_value());
  EXPECT_NEAR(first->levelTime, kFrame, 1e-9);

  const std::vector<Batch> batches = world.RunThroughWave(3);
  ASSERT_GE(batches.size(), 8u);
  double previous = first->levelTime;
  for (const Batch& batch : batches) {
    EXPECT_NEAR(batch.levelTime - previous, 3.0, 1e-6);
    previous = batch.levelTime;
  }
}

TEST(MeteorsManagerTest, APausedLevelReleasesNoBatchAndKeepsItsWave) {
  SpawnerWorld world;
  world.AddSpawner();
  world.RunFrame();
  world.engine.GetClock().SetTimeScale(0);
  // These 300 frames are thirty seconds of unscaled time, enough for ten batches if the pause did
  // not hold the spawner back.
  for (int i = 0; i < 300; ++i) ASSERT_FALSE(world.RunFrame().has_value());
  EXPECT_EQ(world.wave.IntegerValue(), 1);

  world.engine.GetClock().SetTimeScale(1);
  // Starts at 1 because the loop body is skipped for the frame that brings the batch. The expected
  // 3 / 0.1 is 30, the same as without a pause; rounding keeps a quotient just below 30 from being
  // cut to 29.
  int frames = 1;
  while (!world.RunFrame()) ++frames;
  // The three seconds go on from where they stopped.
  EXPECT_EQ(frames, static_cast<int>(std::lround(3 / kFrame)));
}

TEST(MeteorsManagerTest, BatchSizesSpeedsAndLimitsRiseAtTheirWaves) {
  SpawnerWorld world;
  MeteorsManager& spawner = world.AddSpawner();
  int batchesSeen = 0;
  while (world.wave.IntegerValue() <= 27) {
    const auto batch = world.RunFrame();
    const int w = world.wave.IntegerValue();
    // The fields are checked in frames without a batch as well, and with ASSERT, so that one wrong
    // step stops the test instead of failing again in the frames that follow.
    ASSERT_EQ(spawner.amountPerWaveMin, BatchMin(w)) << "wave " << w;
    ASSERT_EQ(spawner.amountPerWaveMax, BatchMax(w)) << "wave " << w;
    ASSERT_NEAR(spawner.minMeteorSpeed, SpeedMin(w), 1e-5) << "wave " << w;
    ASSERT_NEAR(spawner.maxMeteorSpeed, SpeedMax(w), 1e-5) << "wave " << w;
    ASSERT_EQ(spawner.limitOfSolidPerSpawn, SolidLimit(w)) << "wave " << w;
    ASSERT_EQ(spawner.limitOfTeleportersPerSpawn, TeleportLimit(w)) << "wave " << w;
    ASSERT_EQ(spawner.limitOfExplodersPerSpawn, 1) << "wave " << w;
    if (!batch) continue;
    ++batchesSeen;
    const int size = static_cast<int>(batch->meteors.size());
    EXPECT_GE(size, BatchMin(w)) << "wave " << w;
    EXPECT_LE(size, BatchMax(w)) << "wave " << w;
    for (const Spawned& m : batch->meteors) {
      EXPECT_GE(m.speed, SpeedMin(w) - 1e-5f) << "wave " << w;
      EXPECT_LE(m.speed, SpeedMax(w) + 1e-5f) << "wave " << w;
    }
  }
  EXPECT_GT(batchesSeen, 80);
}

// Large batches of every kind, no kind limit in the way, every size and solidity chance at
// 100 and no solid limit: every meteor shows its kind's size range and solidity threshold.
class KindRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.AddSpawner([](MeteorsManager& spawner) {
      spawner.amountPerWaveMin = spawner.amountPerWaveMax = 30;
      spawner.limitOfExplodersPerSpawn = spawner.limitOfTeleportersPerSpawn = 1000;
      spawner.limitOfSolidPerSpawn = 1000;
    });
    // Wave 25 lies past the last threshold in the kind tables, wave 24 for solid large
    // teleportation meteors, so each of those rules has taken effect by the end of the run.
    batches = world.RunThroughWave(25);
  }

  SpawnerWorld world;
  std::vector<Batch> batches;
};

TEST_F(KindRulesTest, EachKindIsUnlockedAtItsWave) {
  for (const std::string& tag : kTags) {
    const auto first = std::find_if(batches.begin(), batches.end(),
                                    [&](const Batch& b) { return b.CountTag(tag) > 0; });
    ASSERT_NE(first, batches.end()) << tag;
    EXPECT_EQ(first->wave, UnlockWave(tag)) << tag;
  }
}

TEST_F(KindRulesTest, SizesStayInTheKindsRangeAndEachSizeAppearsAsSoonAsAllowed) {
  std::map<std::pair<std::string, Level>, int> firstWave;
  for (const Batch& batch : batches) {
    for (const Spawned& m : batch.meteors) {
      ASSERT_LT(static_cast<int>(m.level), LevelRange(m.tag, batch.wave))
          << m.tag << " at wave " << batch.wave;
      // emplace leaves an existing entry alone, so the wave of the first sighting stays.
      firstWave.emplace(std::pair{m.tag, m.level}, batch.wave);
    }
  }
  for (const std::string& tag : kTags) {
    for (const Level level : {Level::Small, Level::Medium, Level::Large}) {
      // Counts up from the unlock wave until the size fits. For a medium explosion meteor it
      // starts at 7 and stops at 15, the first wave where the range is 2 and exceeds level 1.
      int allowedFrom = UnlockWave(tag);
      while (LevelRange(tag, allowedFrom) <= static_cast<int>(level)) ++allowedFrom;
      EXPECT_EQ(firstWave[std::make_pair(tag, level)], allowedFrom)
          << tag << " " << static_cast<int>(level);
    }
  }
}

TEST_F(KindRulesTest, AMeteorIsSolidExactlyFromItsKindAndSizesWave) {
  std::set<std::pair<std::string, bool>> seen;
  for (const Batch& batch : batches) {
    for (const Spawned& m : batch.meteors) {
      ASSERT_EQ(m.isSolid, MaySolid(m, batch.wave))
          << m.tag << " " << static_cast<int>(m.level) << " at wave " << batch.wave;
      seen.emplace(m.tag, m.isSolid);
    }
  }
  for (const std::string& tag : kTags) {
    EXPECT_TRUE(seen.contains({tag, false})) << tag;
    EXPECT_TRUE(seen.contains({tag, true})) << tag;
  }
}

TEST(MeteorsManagerTest, ABatchHoldsNoMoreSolidAndTeleportingMeteorsThanTheLimits) {
  SpawnerWorld world;
  world.AddSpawner();
  bool solidLimitReached = false;
  for (const Batch& batch : world.RunThroughWave(26)) {
    const int eligible = batch.Count([&](const Spawned& m) { return MaySolid(m, batch.wave); });
    const int solid = batch.Count([](const Spawned& m) { return m.isSolid; });
    // At a chance of 100 every eligible meteor is solid until the limit is reached.
    EXPECT_EQ(solid, std::min(eligible, SolidLimit(batch.wave))) << "wave " << batch.wave;
    // A count above one means that a limit of 2 or 3 was filled, which can happen from wave 8 on;
    // filling the limit of 1 would prove little.
    solidLimitReached |= solid == SolidLimit(batch.wave) && solid > 1;
    EXPECT_LE(batch.CountTag("TeleportationMeteor"), TeleportLimit(batch.wave));
    EXPECT_LE(batch.CountTag("ExplosionMeteor"), 1);
  }
  EXPECT_TRUE(solidLimitReached);
}

TEST(MeteorsManagerTest, AnExplosionMeteorBlocksTheNextOnesUntilTheResetDrawSucceeds) {
  struct Case {
    float resetChance;
    int minimum;
    int maximum;
  };
  // From wave 7 to 12: about twenty batches after the explosion kind is unlocked.
  for (const Case& c : {Case{0, 1, 1}, Case{100, 15, 25}}) {
    // A new world per case keeps a block left by the last explosion meteor out of the next one. At
    // a reset chance of 0 a single explosion meteor appears in the whole run; at 100 the kind can
    // return batch after batch.
    SpawnerWorld world;
    world.AddSpawner([&](MeteorsManager& spawner) {
      spawner.amountPerWaveMin = spawner.amountPerWaveMax = 20;
      spawner.explosionTypeResetChance = c.resetChance;
    });
    int explosions = 0;
    for (const Batch& batch : world.RunThroughWave(12)) {
      EXPECT_LE(batch.CountTag("ExplosionMeteor"), 1);
      explosions += batch.CountTag("ExplosionMeteor");
    }
    EXPECT_GE(explosions, c.minimum) << "reset chance " << c.resetChance;
    EXPECT_LE(explosions, c.maximum) << "reset chance " << c.resetChance;
  }
}

TEST(MeteorsManagerTest, TheLevelChancesDecideWhichSizesAreChosen) {
  struct Share {
    double low, high;
  };
  struct Case {
    float small, medium, large;
    Share shares[3];  // of Small, Medium and Large meteors
  };
  // Only the normal kind, from wave 6 on, where it may have every size. A rejected try is
  // drawn again; after ten rejected tries the meteor is Small, about once in 60 when two
  // of the three sizes are always rejected.
  for (const Case& c :
       {Case{0, 0, 0, {{1, 1}, {0, 0}, {0, 0}}}, Case{0, 0, 100, {{0, 0.05}, {0, 0}, {0.95, 1}}},
        Case{0, 100, 0, {{0, 0.05}, {0.95, 1}, {0, 0}}},
        Case{100, 100, 100, {{0.25, 0.42}, {0.25, 0.42}, {0.25, 0.42}}}}) {
    // With chances 0/0/100 a Large draw is accepted and the others are redrawn. Ten misses in a
    // row have a probability of (2/3)^10, about 0.017, hence up to 0.05 Small and at least 0.95
    // Large. Three equal chances give about a third each, with room for luck.
    SpawnerWorld world;
    const Template* normal = &world.library.GetTemplate("NormalMeteor");
    world.AddSpawner([&](MeteorsManager& spawner) {
      // The same template sits in the four slots, so a slot unlocked at a later wave still yields
      // the normal kind with its size rules.
      spawner.meteorTypes = {normal, normal, normal, normal};
      spawner.amountPerWaveMin = spawner.amountPerWaveMax = 30;
      spawner.smallMeteorChance = c.small;
      spawner.mediumMeteorChance = c.medium;
      spawner.largeMeteorChance = c.large;
    });
    double counts[3] = {0, 0, 0};
    double total = 0;
    for (const Batch& batch : world.RunThroughWave(8)) {
      // Before wave 6 the normal kind has no Large size, which would distort the shares.
      if (batch.wave < 6) continue;
      for (const Spawned& m : batch.meteors) {
        ++counts[static_cast<int>(m.level)];
        ++total;
      }
    }
    ASSERT_GT(total, 200);
    for (int level = 0; level < 3; ++level) {
      EXPECT_GE(counts[level] / total, c.shares[level].low)
          << "chances " << c.small << "/" << c.medium << "/" << c.large << ", level " << level;
      EXPECT_LE(counts[level] / total, c.shares[level].high)
          << "chances " << c.small << "/" << c.medium << "/" << c.large << ", level " << level;
    }
  }
}

TEST(MeteorsManagerTest, MeteorsOfABatchKeepApartAtTheSpawnHeightWithXInHundredths) {
  // A wide view, so that the position search never runs out of redraws.
  SpawnerWorld world(40);
  world.AddSpawner(
      [](MeteorsManager& spawner) { spawner.amountPerWaveMin = spawner.amountPerWaveMax = 8; });
  const Screen& screen = world.engine.GetScreen();
  // Half the view's width, which is its size times width over height, less one unit of inset.
  const float halfBand = 40.0f * screen.PixelWidth() / screen.PixelHeight() - 1;
  for (const Batch& batch : world.RunThroughWave(2)) {
    for (std::size_t i = 0; i < batch.meteors.size(); ++i) {
      const Vec3 p = batch.meteors[i].position;
      EXPECT_EQ(p.y, kSpawnHeight);
      EXPECT_EQ(p.z, 0);
      EXPECT_NEAR(p.x * 100, std::round(p.x * 100), 1e-3) << p.x;
      EXPECT_LE(std::abs(p.x), halfBand + 0.005f);
      for (std::size_t j = 0; j < i; ++j) {
        // The slack of 0.01 covers two points each rounded by up to 0.005 towards one another.
        EXPECT_GE(std::abs(p.x - batch.meteors[j].position.x), 0.6f - 0.01f);
      }
    }
  }
}

TEST(MeteorsManagerTest, AZeroWidthBandRoundsItsDrawAndGivesUpOnTheDistance) {
  // A view half as wide as the inset leaves a band of one point: x = 0.125 every time.
  const float halfWidth =
      CameraView::kDefaultOrthographicSize * Screen::kDefaultWidth / Screen::kDefaultHeight;
  SpawnerWorld world(CameraView::kDefaultOrthographicSize, 0.125f);
  // The inset equals half the view's width, so the left and right ends of the band meet at the
  // camera's x.
  world.AddSpawner([&](MeteorsManager& spawner) { spawner.xSpawnOffset = halfWidth; });
  const auto batch = world.RunFrame();
  ASSERT_TRUE(batch.has_value());
  ASSERT_GE(batch->meteors.size(), 2u);
  // 0.125 is exact in binary, so times 100 it is a true tie at 12.5; the tie goes to the even 12
  // and gives 0.12, not 0.13.
  for (const Spawned& m : batch->meteors) EXPECT_EQ(m.position.x, 0.12f);
}

TEST(MeteorsManagerTest, ACopyOfTheSpawnerTemplateSpawnsAtItsOwnMarkerWithTheSharedWave) {
  SpawnerWorld world;
  // The copy uses its own marker and the library's wave variable, not the world's marker at 6.5 or
  // world.wave, so the wave number in the returned batch says nothing about this spawner.
  world.engine.GetWorld().Instantiate(world.library.GetTemplate("MeteorsSpawner"), Vec3{0, -2, 0});
  const auto batch = world.RunFrame();
  ASSERT_TRUE(batch.has_value());
  const GameObject& marker =
      *MeteorsManager::Instance(world.engine.GetWorld()).Object().FindChild("Spawn Height");
  for (const Spawned& m : batch->meteors) {
    EXPECT_EQ(m.tag, "NormalMeteor");
    EXPECT_EQ(m.position.y, marker.GetTransform().Position().y);
  }
  // The copy was placed at y = -2, so its marker stands two units below the one in the template.
  // Child(0) relies on the marker being the template's first child.
  EXPECT_EQ(
      marker.GetTransform().Position().y,
      world.library.GetTemplate("MeteorsSpawner").Root().Child(0)->GetTransform().Position().y - 2);
  EXPECT_EQ(static_cast<IntegerVariable&>(world.library.GetAsset("CurrentWave")).IntegerValue(), 1);
}

TEST(MeteorsManagerTest, TheStoredLanguageChoosesTheWaveDisplay) {
  struct Case {
    std::string stored;
    bool english;
  };
  // The match is exact: "english" in lower case is not taken as English and gets the Arabic
  // display, just as "Arabic" does.
  for (const Case& c :
       {Case{"English", true}, Case{"Arabic", false}, Case{"english", false}, Case{"", false}}) {
    SpawnerWorld world;
    world.store.SetString(Localization::kLanguageKey, c.stored);
    std::map<bool, Text*> labels;
    std::map<bool, GameObject*> holders;
    for (const bool english : {true, false}) {
      GameObject& holder = world.engine.GetWorld().CreateObject(english ? "English" : "Arabic");
      holder.SetActive(false);
      GameObject& value = holder.AddChild(std::make_unique<GameObject>("WaveValue"));
      labels[english] = value.AddComponent<Text>();
      holders[english] = &holder;
    }
    world.AddSpawner([&](MeteorsManager& spawner) {
      spawner.englishWaveHolder = holders[true];
      spawner.arabicWaveHolder = holders[false];
    });
    world.RunFrame();
    EXPECT_EQ(holders[c.english]->ActiveSelf(), true) << c.stored;
    EXPECT_EQ(holders[!c.english]->ActiveSelf(), false) << c.stored;
    EXPECT_EQ(labels[!c.english]->GetText(), "") << c.stored;
    // Runs through two wave changes to see that the label follows the wave and is not just set
    // once.
    while (world.wave.IntegerValue() < 3) {
      world.RunFrame();
      ASSERT_EQ(labels[c.english]->GetText(), std::to_string(world.wave.IntegerValue()));
    }
  }
}

}  // namespace
}  // namespace meteors
