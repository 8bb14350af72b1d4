/*
 * Checks how GameInformation keeps progress in a settings store and in shared variables for the
 * score and the stars. Start-up runs while the component is being added: it fills in absent keys,
 * sets the default theme and meteor to unlocked, and loads the stored best score and stars into
 * the variables. After that a save writes one key at most. The world records the writes in order,
 * so a test can compare exactly what was written, and anything start-up should find has to be in
 * the store before the component is added.
 */
#include "progress/game_information.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/ref.h"
#include "progress/progress_world.h"
#include "support/temp_dir.h"

namespace meteors::testing {
namespace {

using Value = SettingsStore::Value;

// Kept in the order of writing, because the recorded writes are compared with the whole list: a
// change of order at start-up fails as surely as a wrong value.
const std::vector<StoreWrite> kFirstStartWrites{{"Tutorial Check", 0},
                                                {"Stars", 0},
                                                {"Highscore", 0},
                                                {"City Theme", 1},
                                                {"Asteroid Meteor", 1},
                                                {"Current Theme", std::string("City Theme")},
                                                {"Current Meteor", std::string("Asteroid Meteor")}};

// Picks the getter by the type that `like` holds, since a variant holding an int never equals one
// holding a string. Anything but an int is read as a string.
Value Read(const SettingsStore& store, const std::string& key, const Value& like) {
  if (std::holds_alternative<int>(like)) return store.GetInt(key);
  return store.GetString(key);
}

// Takes ints and strings only: for an entry of another type std::get throws.
void Preset(SettingsStore& store, const std::vector<StoreWrite>& entries) {
  for (const auto& [key, value] : entries) {
    if (const int* number = std::get_if<int>(&value)) {
      store.SetInt(key, *number);
    } else {
      store.SetString(key, std::get<std::string>(value));
    }
  }
}

TEST(GameInformationTest, FirstStartOnAnEmptyStoreWritesExactlyTheFirstStartValues) {
  ProgressWorld world;
  // Values other than 0, so that the zeros expected below can only come from start-up.
  world.highScore.SetIntegerValue(5);
  world.stars.SetIntegerValue(7);

  world.AddGameInformation();

  EXPECT_EQ(world.writes, kFirstStartWrites);
  EXPECT_EQ(world.highScore.IntegerValue(), 0);
  EXPECT_EQ(world.stars.IntegerValue(), 0);
}

TEST(GameInformationTest, StartUpKeepsWhatIsStoredFillsTheRestAndLoadsScoreAndStars) {
  struct Case {
    const char* name;
    std::vector<StoreWrite> stored;
    std::vector<StoreWrite> after;
    int highScore;
    int stars;
  };
  // The default theme and meteor end as 1 whatever was stored, here 0 and 7, while the other keys
  // keep their stored values.
  const std::vector<Case> cases{
      {"locked default theme is unlocked again",
       {{"City Theme", 0}, {"Asteroid Meteor", 7}},
       kFirstStartWrites,
       0,
       0},
      {"score and stars only",
       {{"Stars", 40}, {"Highscore", 900}},
       {{"Tutorial Check", 0},
        {"Stars", 40},
        {"Highscore", 900},
        {"City Theme", 1},
        {"Asteroid Meteor", 1},
        {"Current Theme", std::string("City Theme")},
        {"Current Meteor", std::string("Asteroid Meteor")}},
       900,
       40},
      {"choices made earlier",
       {{"Tutorial Check", 1},
        {"Current Theme", std::string("Snow Theme")},
        {"Current Meteor", std::string("Fire Meteor")},
        {"Snow Theme", 1}},
       {{"Tutorial Check", 1},
        {"Current Theme", std::string("Snow Theme")},
        {"Current Meteor", std::string("Fire Meteor")},
        {"Snow Theme", 1},
        {"City Theme", 1},
        {"Asteroid Meteor", 1},
        {"Stars", 0}},
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgressWorld world;
    Preset(world.store, c.stored);
    // No case expects -1, so a variable that start-up failed to load would show up.
    world.highScore.SetIntegerValue(-1);
    world.stars.SetIntegerValue(-1);

    world.AddGameInformation();

    // Only the listed keys are compared; an extra key in the store would go unnoticed here.
    for (const auto& [key, value] : c.after) {
      EXPECT_EQ(Read(world.store, key, value), value) << key;
    }
    EXPECT_EQ(world.highScore.IntegerValue(), c.highScore);
    EXPECT_EQ(world.stars.IntegerValue(), c.stars);
  }
}

TEST(GameInformationTest, EachSaveWritesItsValueAtOnceAndOnlyThen) {
  struct Case {
    const char* name;
    std::function<void(GameInformation&, ProgressWorld&)> act;
    std::vector<StoreWrite> writes;
  };
  // Each case starts from a stored best of 900 and 40 stars. A best score is written only when it
  // is beaten: 901 is saved, while 900 and 12 leave the list of writes empty.
  const std::vector<Case> cases{
      {"best score beaten",
       [](GameInformation& info, ProgressWorld& world) {
         world.currentScore.SetIntegerValue(901);
         info.SaveHighScore();
       },
       {{"Highscore", 901}}},
      {"best score equalled",
       [](GameInformation& info, ProgressWorld& world) {
         world.currentScore.SetIntegerValue(900);
         info.SaveHighScore();
       },
       {}},
      {"best score missed",
       [](GameInformation& info, ProgressWorld& world) {
         world.currentScore.SetIntegerValue(12);
         info.SaveHighScore();
       },
       {}},
      {"stars after a purchase",
       [](GameInformation& info, ProgressWorld& world) {
         // The 40 stars loaded at start-up less 15 give the 25 that is written.
         world.stars.AddValue(-15);
         info.SaveTotalStars();
       },
       {{"Stars", 25}}},
      {"theme chosen",
       [](GameInformation& info, ProgressWorld&) { info.SaveCurrentTheme("Snow Theme"); },
       {{"Current Theme", std::string("Snow Theme")}}},
      {"meteor skin chosen",
       [](GameInformation& info, ProgressWorld&) { info.SaveCurrentMeteor("Fire Meteor"); },
       {{"Current Meteor", std::string("Fire Meteor")}}},
      {"item bought",
       [](GameInformation& info, ProgressWorld&) { info.SaveUnlockedItem("Snow Theme"); },
       {{"Snow Theme", 1}}},
      {"asked about the tutorial",
       [](GameInformation& info, ProgressWorld&) { info.SetTutorialCheck(1); },
       {{"Tutorial Check", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgressWorld world;
    Preset(world.store, {{"Highscore", 900}, {"Stars", 40}});
    GameInformation& information = world.AddGameInformation();
    // Drops what start-up wrote for the absent keys, so that the list holds the work of `act`
    // alone.
    world.writes.clear();

    c.act(information, world);

    EXPECT_EQ(world.writes, c.writes);
  }
}

TEST(GameInformationTest, ReadsAnswerFromWhatIsStored) {
  ProgressWorld world;
  GameInformation& information = world.AddGameInformation();
  EXPECT_EQ(information.LoadCurrentTheme(), "City Theme");
  EXPECT_EQ(information.LoadCurrentMeteor(), "Asteroid Meteor");
  information.SaveCurrentTheme("Night Theme");
  information.SaveCurrentMeteor("Fire Meteor");
  EXPECT_EQ(information.LoadCurrentTheme(), "Night Theme");
  EXPECT_EQ(information.LoadCurrentMeteor(), "Fire Meteor");

  // Each value is stored both as an unlock flag and as the tutorial check; no value
  // leaves the flag absent (the tutorial check is never absent after start-up).
  struct Stored {
    std::optional<Value> value;
    bool countsAsOne;
  };
  // Only the integer 1 counts as set: 0, 2, a string and an absent key all answer false.
  for (const Stored& stored : {Stored{std::nullopt, false}, Stored{1, true}, Stored{0, false},
                               Stored{2, false}, Stored{std::string("yes"), false}}) {
    SCOPED_TRACE(::testing::PrintToString(stored.value));
    ProgressWorld other;
    GameInformation& info = other.AddGameInformation();
    // Stored after start-up, so the answers have to come from the store as it is now and not from
    // something remembered earlier.
    if (stored.value)
      Preset(other.store, {{"Flag", *stored.value}, {"Tutorial Check", *stored.value}});
    EXPECT_EQ(info.IsItemUnlocked("Flag"), stored.countsAsOne);
    if (stored.value) {
      EXPECT_EQ(info.GetTutorialCheckStatus(), stored.countsAsOne);
    }
  }
}

TEST(GameInformationTest, ASecondStartReadsBackWhatTheFirstSavedAndWritesNothing) {
  TempDir data;
  {
    // The block ends the first world and its store before the second opens the same directory, so
    // the second knows only what was saved there. The directory is declared outside and outlives
    // both.
    ProgressWorld first{SettingsStore(data.Path())};
    GameInformation& information = first.AddGameInformation();
    EXPECT_FALSE(information.IsItemUnlocked("Snow Theme"));
    first.currentScore.SetIntegerValue(300);
    information.SaveHighScore();
    first.stars.SetIntegerValue(12);
    information.SaveTotalStars();
    information.SaveUnlockedItem("Snow Theme");
  }

  ProgressWorld second{SettingsStore(data.Path())};
  GameInformation& information = second.AddGameInformation();

  // No key is absent any more and the default unlocks are already 1, so start-up finds nothing to
  // write.
  EXPECT_EQ(second.writes, std::vector<StoreWrite>{});
  EXPECT_EQ(second.highScore.IntegerValue(), 300);
  EXPECT_EQ(second.stars.IntegerValue(), 12);
  EXPECT_TRUE(information.IsItemUnlocked("Snow Theme"));
  EXPECT_EQ(information.LoadCurrentMeteor(), "Asteroid Meteor");
}

TEST(GameInformationTest, ACopyInALaterSceneReloadsTheSharedVariablesThenRemovesItself) {
  ProgressWorld world;
  world.engine.GetWorld().ReplaceActiveScene("MainMenu");
  GameInformation& original = world.AddGameInformation();
  world.stars.SetIntegerValue(12);
  original.SaveTotalStars();
  world.stars.SetIntegerValue(99);  // not saved

  world.engine.GetWorld().ReplaceActiveScene("Level");
  // The copy removes itself while it is being added, so it is held through a Ref, which can still
  // be tested once the component is gone.
  const Ref<GameInformation> copy(&world.AddGameInformation("GameInformation copy"));

  EXPECT_EQ(world.stars.IntegerValue(), 12) << "the copy loads before it goes";
  EXPECT_FALSE(copy);
  // After one more frame the original is the only object left: it came through the change of
  // scene, and the copy's object has been cleared away.
  world.RunFrame();
  EXPECT_EQ(&GameInformation::Instance(world.engine.GetWorld()), &original);
  EXPECT_EQ(world.engine.GetWorld().ObjectCount(), 1u);
}

TEST(GameInformationTest, MadeOnDemandItPreparesTheStoreWithNoVariablesToLoadInto) {
  ProgressWorld world;

  // With none in the world, Instance creates the object and the component itself. Nothing has
  // linked the variables by then, so start-up has to manage without them and still write its
  // defaults.
  GameInformation& information = GameInformation::Instance(world.engine.GetWorld());

  EXPECT_EQ(information.Object().Name(), "GameInformation");
  EXPECT_EQ(world.writes, kFirstStartWrites);
  EXPECT_EQ(information.LoadCurrentMeteor(), "Asteroid Meteor");
}

}  // namespace
}  // namespace meteors::testing
