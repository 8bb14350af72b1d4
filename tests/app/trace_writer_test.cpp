/*
 * Runs an engine frame by frame with a trace writer beside it, then reads the written file back
 * and checks its frame records and event records. Tests set up objects, call Frame for each step
 * and finish with Lines, which closes the writer and parses each line of the file. Lines therefore
 * comes last, and once, in a test. Events are written straight through the writer, between frames
 * or without any.
 */
#include "app/trace_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/integer_variable.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/engine.h"
#include "platform/scene/tags_and_layers.h"
#include "support/temp_dir.h"

namespace meteors {
namespace {

using nlohmann::json;

constexpr double kFrame = 1.0 / 60;

class TraceWriterTest : public ::testing::Test {
 protected:
  TraceWriterTest() {
    // The tables are set before any object is made, since the tests give objects these tags and
    // layers by name.
    TagsAndLayers::Configure({"Untagged", "NormalMeteor", "MainCamera"}, {"Default", "Meteors"});
    std::string error;
    // An interval of 1 records every frame. The check below is an EXPECT because googletest's
    // fatal assertions cannot be used in a constructor.
    trace_ = TraceWriter::Open(path_.string(), 1, error);
    EXPECT_TRUE(trace_) << error;
  }

  // Puts a writer with another interval in place of the constructor's, on the same path; `every` =
  // 3 records frames 3, 6 and so on.
  void Reopen(long every) {
    std::string error;
    trace_ = TraceWriter::Open(path_.string(), every, error);
    ASSERT_TRUE(trace_) << error;
  }

  // The writer is told after the engine has run, so a record shows the state at the end of its
  // frame, with objects destroyed before it already gone.
  void Frame() {
    engine_.RunFrame(kFrame);
    trace_->FrameEnded(engine_);
  }

  // Closes the writer first, so that everything written is in the file before it is read. Each
  // line must be a complete JSON document: parse throws on a broken one and fails the test.
  std::vector<json> Lines() {
    EXPECT_TRUE(trace_->Close());
    std::vector<json> lines;
    std::ifstream file(path_);
    for (std::string line; std::getline(file, line);) lines.push_back(json::parse(line));
    return lines;
  }

  // Makes an object that qualifies for the record's object list, which leaves out untagged ones.
  GameObject& Tagged(const std::string& name) {
    GameObject& object = engine_.GetWorld().CreateObject(name);
    object.SetTag("NormalMeteor");
    object.SetLayer("Meteors");
    return object;
  }

  // The path is built from the folder, so the folder comes first. Members are destroyed in reverse
  // order, so the writer goes before the engine and the folder.
  TempDir folder_;
  std::filesystem::path path_ = folder_ / "trace.jsonl";
  Engine engine_;
  std::unique_ptr<TraceWriter> trace_;
};

TEST_F(TraceWriterTest, FrameRecordHasTheContractShape) {
  engine_.GetScreen().Resize(720, 1280);
  GameObject& meteor = Tagged("Meteor");
  meteor.GetTransform().SetPosition({1.5f, -2, 0});
  meteor.GetTransform().SetRotation(30);
  // The z scale differs from x and y, so the record's single scale of 2 cannot have come from z.
  meteor.GetTransform().SetLocalScale({2, 2, 0});

  Frame();
  const std::vector<json> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  const json& record = lines[0];
  const std::vector<std::string> keys{"frame", "time",       "levelTime",        "timeScale",
                                      "scene", "screen",     "camera",           "score",
                                      "wave",  "levelStars", "totalStars",       "extraLives",
                                      "menu",  "objects",    "tutorialScenario", "panel"};
  // The equal size and the lookups below together prove the key set exact: nothing missing and
  // nothing extra.
  ASSERT_EQ(record.size(), keys.size()) << record.dump();
  for (const std::string& key : keys) EXPECT_TRUE(record.contains(key)) << key;
  EXPECT_EQ(record["frame"], 1);
  EXPECT_DOUBLE_EQ(record["time"].get<double>(), engine_.GetClock().GameTime());
  EXPECT_DOUBLE_EQ(record["levelTime"].get<double>(), engine_.GetClock().LevelTime());
  EXPECT_EQ(record["timeScale"], 1);
  EXPECT_EQ(record["scene"], engine_.GetWorld().ActiveSceneName());
  EXPECT_EQ(record["screen"], json::array({720, 1280}));
  // No object here holds a camera, so the record falls back to a view at the origin with size 5.
  EXPECT_EQ(record["camera"], json({{"x", 0}, {"y", 0}, {"size", 5}}));
  // Outside the tutorial.
  EXPECT_EQ(record["tutorialScenario"], -1);
  EXPECT_EQ(record["panel"], false);
  // No figures were given: nothing counts them.
  for (const char* figure : {"score", "wave", "levelStars", "totalStars", "extraLives"}) {
    EXPECT_EQ(record[figure], 0) << figure;
  }
  EXPECT_EQ(record["menu"], "");

  ASSERT_EQ(record["objects"].size(), 1u);
  const json& object = record["objects"][0];
  // The lookups below name eleven keys, so this count rules out any further one.
  EXPECT_EQ(object.size(), 11u) << object.dump();
  EXPECT_TRUE(object["id"].is_number_unsigned());
  EXPECT_EQ(object["name"], "Meteor");
  EXPECT_EQ(object["tag"], "NormalMeteor");
  EXPECT_EQ(object["layer"], "Meteors");
  EXPECT_EQ(object["active"], true);
  EXPECT_FLOAT_EQ(object["x"].get<float>(), 1.5f);
  EXPECT_FLOAT_EQ(object["y"].get<float>(), -2);
  EXPECT_FLOAT_EQ(object["rot"].get<float>(), 30);
  EXPECT_FLOAT_EQ(object["scale"].get<float>(), 2);
  EXPECT_EQ(object["sprite"], "");
  EXPECT_EQ(object["alpha"], 1);
}

TEST_F(TraceWriterTest, FiguresAreReadAfreshForEveryRecord) {
  IntegerVariable score;
  IntegerVariable wave;
  IntegerVariable totalStars;
  int levelStars = 0;
  LevelFigures figures;
  // The variables are given by pointer and the level's stars by a callback, so changes made after
  // SetFigures reach later records.
  figures.score = &score;
  figures.wave = &wave;
  figures.totalStars = &totalStars;
  figures.levelStars = [&levelStars] { return levelStars; };
  trace_->SetFigures(figures);

  score.SetIntegerValue(40);
  wave.SetIntegerValue(2);
  totalStars.SetIntegerValue(17);
  Frame();
  // The second record must show the sums: 40 + 30 = 70, 2 + 1 = 3 and 17 + 5 = 22, with the
  // level's stars going from 0 to 5.
  score.AddValue(30);
  wave.AddValue(1);
  totalStars.AddValue(5);
  levelStars = 5;
  Frame();
  const std::vector<json> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  auto figuresOf = [](const json& record) {
    return std::vector<int>{record["score"], record["wave"], record["levelStars"],
                            record["totalStars"]};
  };
  EXPECT_EQ(figuresOf(lines[0]), (std::vector<int>{40, 2, 0, 17}));
  EXPECT_EQ(figuresOf(lines[1]), (std::vector<int>{70, 3, 5, 22}));
}

TEST_F(TraceWriterTest, ListsActiveTaggedObjectsWithWorldPoseAndSprite) {
  World& world = engine_.GetWorld();
  GameObject& parent = Tagged("Parent");
  parent.GetTransform().SetPosition({10, 0, 0});
  parent.GetTransform().SetLocalScale({3, 3, 1});
  GameObject& child = Tagged("Child");
  // Passing false keeps the child's local scale of 1, which under the parent's 3 gives a world
  // scale of 3.
  child.SetParent(&parent, false);
  child.GetTransform().SetLocalPosition({1, 1, 0});
  auto* renderer = child.AddComponent<SpriteRenderer>();
  renderer->sprite = Sprite("meteors/asteroid/normal", "normal.svg");
  // From here on come the objects that must not be listed: one without a tag, one inactive itself,
  // and one whose parent is inactive, along with that parent.
  world.CreateObject("Plain");
  Tagged("Asleep").SetActive(false);
  GameObject& hiddenParent = Tagged("HiddenParent");
  Tagged("UnderHidden").SetParent(&hiddenParent, false);
  hiddenParent.SetActive(false);
  GameObject& unpictured = Tagged("DisabledSprite");
  unpictured.AddComponent<SpriteRenderer>()->sprite = Sprite("people/walker", "walker.svg");
  // A disabled renderer does not take its object off the list; it only leaves the sprite name
  // empty.
  unpictured.GetComponent<SpriteRenderer>()->SetEnabled(false);

  Frame();
  // Taken by value, because the vector that Lines returns is gone at the end of this statement.
  const json objects = Lines()[0]["objects"];
  std::vector<std::string> names;
  for (const json& object : objects) names.push_back(object["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"Parent", "Child", "DisabledSprite"}));
  // The parent's scale stretches the child's offset: x is 10 + 3 * 1 = 13 and y is 0 + 3 * 1 = 3.
  EXPECT_FLOAT_EQ(objects[1]["x"].get<float>(), 13);
  EXPECT_FLOAT_EQ(objects[1]["y"].get<float>(), 3);
  EXPECT_FLOAT_EQ(objects[1]["scale"].get<float>(), 3);
  EXPECT_EQ(objects[1]["sprite"], "meteors/asteroid/normal");
  EXPECT_EQ(objects[2]["sprite"], "");
}

// A meteor draws on a child "Picture"; its record shows that picture and how faded it is.
TEST_F(TraceWriterTest, AnObjectShowsItsOwnPictureOrElseItsFirstActiveChildsAndTheLowestAlpha) {
  // Gives an object a picture with the given alpha and returns the renderer, so that a caller can
  // disable it.
  auto draw = [](GameObject& object, const std::string& picture, float alpha) {
    auto* renderer = object.AddComponent<SpriteRenderer>();
    renderer->sprite = Sprite(picture, picture + ".svg");
    renderer->color.a = alpha;
    return renderer;
  };
  // The children get no tag, so they make no records of their own. The return type is spelled out
  // because a lambda would otherwise return the object by value.
  auto child = [this](GameObject& parent, const std::string& name) -> GameObject& {
    GameObject& object = engine_.GetWorld().CreateObject(name);
    object.SetParent(&parent, false);
    return object;
  };
  GameObject& meteor = Tagged("Meteor");
  GameObject& asleep = child(meteor, "Asleep");
  // This child comes first and has the lowest alpha of the meteor's pictures, yet being inactive
  // it must affect neither the sprite nor the alpha.
  draw(asleep, "asleep", 0.1f);
  asleep.SetActive(false);
  GameObject& picture = child(meteor, "Picture");
  draw(picture, "meteors/asteroid/cracked", 0.5f);
  // The alpha is looked for below the children too: the picture gives 0.5 and this grandchild
  // 0.25, so the record shows 0.25 with the sprite of "Picture".
  draw(child(picture, "Glow"), "glow", 0.25f);

  GameObject& pictured = Tagged("Pictured");
  draw(pictured, "own", 0.75f);
  // The object's own sprite wins over the child's, but the lower alpha still comes from the child:
  // the smaller of 0.75 and 0.6 is 0.6.
  draw(child(pictured, "Shade"), "shade", 0.6f);

  GameObject& hidden = Tagged("HiddenOwnSprite");
  // A disabled renderer counts for nothing: the child's sprite is used and the 0.2 is ignored,
  // which leaves an alpha of 1.
  draw(hidden, "hidden", 0.2f)->SetEnabled(false);
  draw(child(hidden, "Shown"), "shown", 1);

  // Without any renderer the sprite is empty and the alpha is 1.
  Tagged("Bare");

  Frame();
  const json objects = Lines()[0]["objects"];
  std::map<std::string, std::pair<std::string, float>> looks;
  for (const json& object : objects) looks[object["name"]] = {object["sprite"], object["alpha"]};
  using Look = std::pair<std::string, float>;
  EXPECT_EQ(looks["Meteor"], (Look{"meteors/asteroid/cracked", 0.25f}));
  EXPECT_EQ(looks["Pictured"], (Look{"own", 0.6f}));
  EXPECT_EQ(looks["HiddenOwnSprite"], (Look{"shown", 1}));
  EXPECT_EQ(looks["Bare"], (Look{"", 1}));
}

TEST_F(TraceWriterTest, CameraIsTheMainCamerasView) {
  GameObject& holder = engine_.GetWorld().CreateObject("Main Camera");
  // The tag is what makes this the main camera. The view's x and y come from the holder's
  // position; its z is not in the record.
  holder.SetTag(Camera::kMainTag);
  holder.GetTransform().SetPosition({0.5f, 4, -10});
  holder.AddComponent<Camera>()->orthographicSize = 7.5f;

  Frame();
  EXPECT_EQ(Lines()[0]["camera"], json({{"x", 0.5}, {"y", 4}, {"size", 7.5}}));
}

TEST_F(TraceWriterTest, IdsLastALifetimeAndAreNeverReused) {
  World& world = engine_.GetWorld();
  GameObject& first = Tagged("First");
  Frame();
  Frame();
  // The object is gone by the end of the next frame, so the third record has an empty list.
  world.Destroy(first);
  Frame();
  // Made after the first one's memory went, so it may take over its lifetime slot.
  Tagged("Second");
  Frame();
  const std::vector<json> lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  // The same object keeps its id from frame to frame.
  EXPECT_EQ(lines[0]["objects"][0]["id"], lines[1]["objects"][0]["id"]);
  EXPECT_TRUE(lines[2]["objects"].empty());
  ASSERT_EQ(lines[3]["objects"].size(), 1u);
  EXPECT_EQ(lines[3]["objects"][0]["name"], "Second");
  // The ids must differ even though the two objects never lived at the same time; a reader of the
  // trace can then tell lifetimes apart by id alone.
  EXPECT_NE(lines[3]["objects"][0]["id"], lines[0]["objects"][0]["id"]);
}

TEST_F(TraceWriterTest, EveryNthFrameGetsARecordAndEventsAlwaysShow) {
  Reopen(3);
  for (int frame = 1; frame <= 7; ++frame) {
    Frame();
    // The log call falls between two recorded frames and is written at once, so its line comes
    // before the record of frame 3. Frame 7 gets no record, as 7 is not a multiple of 3.
    if (frame == 2) trace_->WriteLog(Log::Level::Info, "between");
  }
  std::vector<std::string> order;
  for (const json& line : Lines()) {
    // Only event lines have an "event" key; the others are frame records, known by their number.
    order.push_back(line.contains("event") ? line["event"].get<std::string>()
                                           : std::to_string(line["frame"].get<int>()));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"log", "3", "6"}));
}

TEST_F(TraceWriterTest, EventsHaveTheContractShapeAndEscapedText) {
  trace_->WriteScene("Level");
  trace_->WriteLog(Log::Level::Error, "push token \"x\"\n\tmissing");
  trace_->WriteLog(Log::Level::Info, "ready");
  // A stored number stays a JSON number and a stored text a JSON string, as the two calls here
  // show.
  trace_->WriteStore("Highscore", 1200);
  trace_->WriteStore("Current Theme", "نجوم");
  const std::vector<json> lines = Lines();
  // Five calls give five lines, so the line feed inside the error text did not split its record.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], json({{"event", "scene"}, {"name", "Level"}}));
  EXPECT_EQ(lines[1],
            json({{"event", "log"}, {"level", "error"}, {"text", "push token \"x\"\n\tmissing"}}));
  EXPECT_EQ(lines[2], json({{"event", "log"}, {"level", "info"}, {"text", "ready"}}));
  EXPECT_EQ(lines[3], json({{"event", "store"}, {"key", "Highscore"}, {"value", 1200}}));
  EXPECT_EQ(lines[4], json({{"event", "store"}, {"key", "Current Theme"}, {"value", "نجوم"}}));
}

TEST(TraceWriterOpenTest, AnUnwritablePathIsRefusedWithTheReason) {
  std::string error;
  // A failed Open returns an empty pointer and explains itself through `error`, which must name
  // the path.
  EXPECT_FALSE(TraceWriter::Open("/nonexistent-folder/trace.jsonl", 1, error));
  EXPECT_NE(error.find("/nonexistent-folder/trace.jsonl"), std::string::npos) << error;
}

}  // namespace
}  // namespace meteors
