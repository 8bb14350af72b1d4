/*
 * Runs an engine frame by frame over a folder of asset files and checks how a background scene
 * load unfolds. The fixture starts with "Old" active; a test calls LoadSceneAsync and then
 * RunFrame, and for a lone good request the third frame brings the new scene in. Probe components
 * in the scenes report through static pointers into vectors owned by the fixture or a test, which
 * makes handler order, constructing threads and level times visible. The later tests hand the
 * loader a texture cache and look at what it holds before and after activation.
 */
#include "platform/runtime/scene_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/assets/asset_folder.h"
#include "platform/assets/asset_library.h"
#include "platform/data/data_error.h"
#include "platform/data/type_builder.h"
#include "platform/render/camera.h"
#include "platform/render/offscreen_canvas.h"
#include "platform/render/sprite_quad.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/scene_activation.h"
#include "support/case_name.h"

namespace meteors {

// Writes its handler calls as "label.Handler" and remembers the thread every probe was
// made on, so that a test sees which thread builds a loading scene.
struct LoadProbe : Component {
  // Null means that nothing is recorded. The pointers are static because the engine builds probes
  // from scene data, where a test has no chance to hand them a vector.
  static inline std::vector<std::string>* log = nullptr;
  static inline std::vector<std::thread::id>* madeOn = nullptr;
  static inline std::vector<double>* levelTimes = nullptr;

  LoadProbe() { Made(); }
  // Written out so that copied probes, such as those made from a template, leave their thread as
  // well; a defaulted copy would go uncounted.
  LoadProbe(const LoadProbe& other) : Component(other), label(other.label) { Made(); }

  static void Describe(TypeBuilder<LoadProbe>& type) { type.Field<&LoadProbe::label>("label"); }

  // There is no OnEnable here, so the expected logs go straight from "new.Create" to a frame
  // entry.
  void OnCreate() override { Note("Create"); }
  void OnDisable() override { Note("Disable"); }
  void OnFrame() override { Note("Frame"); }
  void OnDestroy() override { Note("Destroy"); }

  std::string label;

 private:
  // Runs inside the constructors, before a label read from a scene can be set, so it notes the
  // thread and nothing about which probe it was.
  static void Made() {
    if (madeOn) madeOn->push_back(std::this_thread::get_id());
  }
  // One call adds one entry to each vector in use, so entry i of levelTimes belongs to entry i of
  // the log when both start empty.
  void Note(const std::string& handler) {
    if (log) log->push_back(label + "." + handler);
    if (levelTimes) levelTimes->push_back(GetClock().LevelTime());
  }
};

namespace {

// Makes the type known by the name "LoadProbe", which the scene and template texts below use.
const TypeRegistration<LoadProbe> probeRegistration;

constexpr double kFrame = 1.0 / 60;

struct Sample {
  float progress;
  bool done;
  std::string activeScene;
  // Compares the floats exactly, so an expected progress of 0.45f has to be met to the last bit.
  bool operator==(const Sample&) const = default;
};

// gtest finds this through the argument's namespace and uses it to show the fields of a sample in
// a failed match.
void PrintTo(const Sample& sample, std::ostream* out) {
  *out << "{" << sample.progress << ", " << sample.done << ", " << sample.activeScene << "}";
}

// What a loading screen does: asks for the load, then once a frame reads the handle
// until it is done.
Routine FollowLoad(Engine& engine, std::string scene, std::vector<Sample>& samples) {
  // The coroutine keeps its own copy of the scene name, but holds the engine and the samples by
  // reference, so both have to outlive the routine.
  const AsyncOperation operation = engine.GetSceneLoader().LoadSceneAsync(scene);
  for (;;) {
    samples.push_back(
        {operation.Progress(), operation.IsDone(), engine.GetWorld().ActiveSceneName()});
    // Checked after the sample is taken, so the last sample is the first one that reads as done,
    // and nothing follows it.
    if (operation.IsDone()) co_return;
    co_await WaitForFrame();
  }
}

// The label goes into the JSON unescaped, so it must be a plain word: "old" gives an object named
// "old" with one LoadProbe labelled "old".
std::string SceneOfProbe(const std::string& label) {
  return R"({"objects": [{"name": ")" + label + R"(", "components": [
    {"type": "LoadProbe", "label": ")" +
         label + R"("}]}]})";
}

// Members are destroyed in reverse order: the engine goes before the library its loader points to,
// and the library before its folder.
class SceneLoaderTest : public ::testing::Test {
 protected:
  SceneLoaderTest() {
    LoadProbe::log = &log;
    LoadProbe::madeOn = &madeOn;
    // The names are listed whether or not a file exists. "Missing" never gets one, and the last
    // three are written by the tests that load them.
    folder.ListScenesFirst({"Old", "New", "Other", "Missing", "Broken", "Unknown", "Picture"});
    folder.Write("scenes/Old.json", SceneOfProbe("old"));
    folder.Write("scenes/New.json", SceneOfProbe("new"));
    folder.Write("scenes/Other.json", SceneOfProbe("other"));
    // Made here rather than in the initializer list because the folder has to be filled first.
    library.emplace(folder.Path());
    engine.GetSceneLoader().SetAssets(&*library);
    // Puts "Old" in place without the loader, so a test begins with no load under way. The entries
    // this makes stay in the log until the first TakeLog.
    ActivateScene(engine, library->ReadScene("Old"));
  }
  ~SceneLoaderTest() override {
    // Runs before the members go, so a probe destroyed along with the engine writes nothing.
    // levelTimes may point at a test's local vector, which is already gone by now.
    LoadProbe::log = nullptr;
    LoadProbe::madeOn = nullptr;
    LoadProbe::levelTimes = nullptr;
  }

  // A survive-loads object with a probe of its own.
  LoadProbe& Survivor() {
    GameObject& object = engine.GetWorld().CreateObject("Survivor");
    engine.GetWorld().SurviveSceneLoads(object);
    auto* probe = object.AddComponent<LoadProbe>();
    // Set after AddComponent, so anything the probe notes during that call carries an empty label.
    // Tests clear the log before they compare it.
    probe->label = "survivor";
    return *probe;
  }

  // Hands over the entries and leaves the log empty, so an expectation covers just what happened
  // since the last call.
  std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

  AssetFolder folder;
  std::vector<std::string> log;
  std::vector<std::thread::id> madeOn;
  std::optional<AssetLibrary> library;
  Engine engine;
};

class SceneLoaderAtTimeScale : public SceneLoaderTest,
                               public ::testing::WithParamInterface<double> {};

TEST_P(SceneLoaderAtTimeScale, ProgressStopsAtNineTenthsAndDoneComesWithTheNewScene) {
  engine.GetClock().SetTimeScale(GetParam());
  // The routine runs on a survivor because the old scene's objects are destroyed at activation,
  // and the last sample has to be taken after that.
  LoadProbe& loader = Survivor();
  engine.RunFrame(kFrame);
  std::vector<Sample> samples;
  loader.StartRoutine(FollowLoad(engine, "New", samples));
  // More frames than the load needs; the routine has returned by then, so the spare ones add no
  // sample. At time scale 0 the same four samples are expected, which shows that neither the load
  // nor the frame wait depends on game time.
  for (int frame = 0; frame < 5; ++frame) engine.RunFrame(kFrame);

  EXPECT_THAT(samples, ::testing::ElementsAre(Sample{0, false, "Old"}, Sample{0.45f, false, "Old"},
                                              Sample{0.9f, false, "Old"}, Sample{1, true, "New"}));
  EXPECT_EQ(engine.GetClock().TimeScale(), GetParam());
  EXPECT_FALSE(engine.GetSceneLoader().IsLoading());
}

INSTANTIATE_TEST_SUITE_P(PausedOrNot, SceneLoaderAtTimeScale, ::testing::Values(1.0, 0.0),
                         TimeScaleName());

TEST_F(SceneLoaderTest, OldSceneRunsUntilActivationAndSurvivorsStay) {
  const LoadProbe& survivor = Survivor();
  engine.RunFrame(kFrame);
  // The returned handle is dropped at once, and the load goes on without it.
  engine.GetSceneLoader().LoadSceneAsync("New");
  TakeLog();

  engine.RunFrame(kFrame);
  engine.RunFrame(kFrame);
  EXPECT_THAT(TakeLog(),
              ::testing::ElementsAre("old.Frame", "survivor.Frame", "old.Frame", "survivor.Frame"));
  engine.RunFrame(kFrame);
  // The whole change happens within one frame: the old scene is torn down before the new one is
  // created, and the new scene gets its first frame handler in that same frame. The survivor now
  // comes first, as the older object.
  EXPECT_THAT(TakeLog(), ::testing::ElementsAre("old.Disable", "old.Destroy", "new.Create",
                                                "survivor.Frame", "new.Frame"));
  EXPECT_TRUE(survivor.Object().IsLive());
  EXPECT_EQ(engine.GetWorld().ObjectCount(), 2u);
}

TEST_F(SceneLoaderTest, LevelTimeRestartsAtActivation) {
  // Ten frames here and two during the load leave the level time near 12/60, clearly above the
  // 10/60 checked below.
  for (int frame = 0; frame < 10; ++frame) engine.RunFrame(kFrame);
  engine.GetSceneLoader().LoadSceneAsync("New");
  engine.RunFrame(kFrame);
  engine.RunFrame(kFrame);
  const double before = engine.GetClock().LevelTime();
  std::vector<double> levelTimes;
  LoadProbe::levelTimes = &levelTimes;
  TakeLog();

  engine.RunFrame(kFrame);
  EXPECT_THAT(TakeLog(),
              ::testing::ElementsAre("old.Disable", "old.Destroy", "new.Create", "new.Frame"));
  EXPECT_GT(before, 10 * kFrame);
  // The values follow the log entries: old.Disable and old.Destroy still see the old level time,
  // new.Create sees exactly 0, and new.Frame sees one frame. Activation therefore comes before the
  // clock moves on for that frame.
  EXPECT_THAT(levelTimes,
              ::testing::ElementsAre(before, before, 0.0, ::testing::DoubleNear(kFrame, 1e-12)));
}

TEST_F(SceneLoaderTest, ASecondLoadWaitsItsTurnAndTheLastAskedForEndsUpActive) {
  SceneLoader& loader = engine.GetSceneLoader();
  const AsyncOperation first = loader.LoadSceneAsync("New");
  engine.RunFrame(kFrame);
  // Asked for one frame into the first load. The rows start with the frame after it, the second of
  // that load.
  const AsyncOperation second = loader.LoadSceneAsync("Other");
  using Row = std::tuple<std::string, bool, float, bool>;
  std::vector<Row> rows;
  for (int frame = 0; frame < 6; ++frame) {
    engine.RunFrame(kFrame);
    rows.emplace_back(engine.GetWorld().ActiveSceneName(), first.IsDone(), second.Progress(),
                      second.IsDone());
  }
  // The first load is done in the second row while the second still reads 0; its own 0.45, 0.9 and
  // 1 follow in the next three frames. The last row shows that nothing changes afterwards.
  EXPECT_THAT(rows,
              ::testing::ElementsAre(Row{"Old", false, 0, false}, Row{"New", true, 0, false},
                                     Row{"New", true, 0.45f, false}, Row{"New", true, 0.9f, false},
                                     Row{"Other", true, 1, true}, Row{"Other", true, 1, true}));
  EXPECT_EQ(first.SceneName(), "New");
  EXPECT_EQ(second.SceneName(), "Other");
}

TEST_F(SceneLoaderTest, BadScenesAreReportedOnTheMainThreadByTheNextFrame) {
  folder.Write("scenes/Broken.json", R"({"objects": [)");
  folder.Write("scenes/Unknown.json", R"({"objects": [{"components": [{"type": "Rok"}]}]})");
  // A sound scene file whose name is not in the project's list, so the refusal comes from the list
  // and not from the file.
  folder.Write("scenes/Unlisted.json", SceneOfProbe("unlisted"));
  const struct {
    std::string scene;
    std::string message;
  } cases[] = {
      {"Unlisted", "project.json: scenes: no scene 'Unlisted' to load"},
      {"Missing", "scenes/Missing.json: no such scene file"},
      {"Broken", "scenes/Broken.json: line 1"},
      {"Unknown", "scenes/Unknown.json: objects[0].components[0].type: unknown component"},
  };
  // The cases share one engine, so from the second on they also show that the loader takes a new
  // request after a failed one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    // Stands outside the try block: asking for a bad scene must not throw, the error has to come
    // out of RunFrame.
    const AsyncOperation operation = engine.GetSceneLoader().LoadSceneAsync(c.scene);
    try {
      engine.RunFrame(kFrame);
      ADD_FAILURE() << "no error";
    } catch (const DataError& error) {
      EXPECT_THAT(error.what(), ::testing::HasSubstr(c.message));
    }
    // The error is thrown once. This frame has to pass without another, and the failed handle
    // stays not done with "Old" still active.
    engine.RunFrame(kFrame);
    EXPECT_FALSE(operation.IsDone());
    EXPECT_FALSE(engine.GetSceneLoader().IsLoading());
    EXPECT_EQ(engine.GetWorld().ActiveSceneName(), "Old");
  }
}

TEST_F(SceneLoaderTest, TheWorkerMakesNoComponentOfTheScene) {
  folder.Write("templates/Crate.json", R"({"components": [{"type": "LoadProbe", "label": "crate"}],
    "children": [{"components": [{"type": "LoadProbe", "label": "lid"}]}]})");
  folder.Write("scenes/New.json", R"({"objects": [
    {"name": "Pile", "components": [{"type": "LoadProbe", "label": "pile"}],
     "children": [{"template": "Crate"}, {"template": "Crate", "active": false}]}]})");
  // Forgets the probe made for "Old" in the fixture, which would spoil the count of seven.
  madeOn.clear();
  engine.GetSceneLoader().LoadSceneAsync("New");
  for (int frame = 0; frame < 3; ++frame) engine.RunFrame(kFrame);

  ASSERT_EQ(engine.GetWorld().ActiveSceneName(), "New");
  // The pile, the template's two and the scene's two copies of them.
  ASSERT_EQ(madeOn.size(), 7u);
  // The test body runs on the thread that calls RunFrame, so its own id is the one to expect.
  for (const std::thread::id thread : madeOn) EXPECT_EQ(thread, std::this_thread::get_id());
}

// Two sprites share one picture; one that cannot be rasterized is left for drawing to report.
TEST_F(SceneLoaderTest, TheNewScenesPicturesAreTexturesBeforeItsFirstFrame) {
  folder.Write("sprites/dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 32">)"
                                  R"(<rect width="64" height="32" fill="#fff"/></svg>)");
  folder.Write("sprites/broken.svg", "not a picture");
  folder.Write("scenes/Picture.json", R"({"objects": [
    {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera", "orthographicSize": 2}]},
    {"name": "Dot", "scale": [3, 3, 1],
     "components": [{"type": "SpriteRenderer", "sprite": "dot", "pixelsPerUnit": 64}]},
    {"name": "Twin", "scale": [3, 3, 1],
     "components": [{"type": "SpriteRenderer", "sprite": "dot", "pixelsPerUnit": 64}]},
    {"name": "Smudge", "components": [{"type": "SpriteRenderer", "sprite": "broken"}]}]})");
  OffscreenCanvas canvas(8, 8);
  // Declared after the canvas and so destroyed before it, while the renderer it was given still
  // exists.
  TextureCache cache(&canvas.SdlRenderer());
  engine.GetSceneLoader().SetTextureCache(&cache);

  engine.GetSceneLoader().LoadSceneAsync("Picture");
  engine.RunFrame(kFrame);
  // Textures appear in the second frame, one frame before activation. The count is 1 because Dot
  // and Twin have the same picture and size, and the broken picture adds none and raises no error.
  EXPECT_EQ(cache.TextureCount(), 0u);
  engine.RunFrame(kFrame);
  EXPECT_EQ(cache.TextureCount(), 1u);
  engine.RunFrame(kFrame);
  ASSERT_EQ(engine.GetWorld().ActiveSceneName(), "Picture");

  // Drawing finds the picture at the size it needs.
  const auto* dot = engine.GetWorld().FindFirstComponent<SpriteRenderer>();
  ASSERT_NE(dot, nullptr);
  const SpriteQuad quad = SpriteQuad::Place(*dot, *cache.PictureSize(dot->sprite),
                                            Camera::Main(engine.GetWorld())->View());
  SDL_Texture* texture = cache.Get(dot->sprite, std::max(quad.size.x, quad.size.y));
  EXPECT_NE(texture, nullptr);
  // Still one texture after Get, so drawing was served by the one prepared during the load and did
  // not add another.
  EXPECT_EQ(cache.TextureCount(), 1u);
  // The cache is a local and goes before the engine does, so the loader must let go of its pointer
  // here.
  engine.GetSceneLoader().SetTextureCache(nullptr);
}

// A backdrop that grows to cover a wide view is prepared at the size it is drawn, not at the
// size its scale alone would give.
TEST_F(SceneLoaderTest, ABackdropCoveringAWideViewIsPreparedAtItsDrawnSize) {
  // The camera's orthographicSize of 2 spans 4 units in height, so 32 pixels give 8 pixels a unit
  // and the 96 pixel width shows 12 units.
  engine.GetScreen().Resize(96, 32);
  folder.Write("sprites/sky.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 32">)"
                                  R"(<rect width="16" height="32" fill="#123"/></svg>)");
  folder.Write("scenes/Picture.json", R"({"objects": [
    {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera", "orthographicSize": 2}]},
    {"name": "Sky", "components": [{"type": "SpriteRenderer", "sprite": "sky", "pixelsPerUnit": 8,
                                    "coverView": true}]}]})");
  OffscreenCanvas canvas(96, 32);
  TextureCache cache(&canvas.SdlRenderer());
  engine.GetSceneLoader().SetTextureCache(&cache);

  engine.GetSceneLoader().LoadSceneAsync("Picture");
  for (int frame = 0; frame < 3; ++frame) engine.RunFrame(kFrame);
  ASSERT_EQ(engine.GetWorld().ActiveSceneName(), "Picture");
  ASSERT_EQ(cache.TextureCount(), 1u);

  const auto* sky = engine.GetWorld().FindFirstComponent<SpriteRenderer>();
  const SpriteQuad quad = SpriteQuad::Place(*sky, *cache.PictureSize(sky->sprite),
                                            Camera::Main(engine.GetWorld())->View());
  // 8 screen pixels a unit: the 2 x 4 unit picture is 16 x 32 pixels, grown to the width.
  EXPECT_FLOAT_EQ(quad.size.x, 96);
  // The width grows from 16 to 96, six times, and the height keeps the proportion: 32 * 6 = 192,
  // well past the 32 pixel screen.
  EXPECT_FLOAT_EQ(quad.size.y, 192);
  EXPECT_NE(cache.Get(sky->sprite, std::max(quad.size.x, quad.size.y)), nullptr);
  EXPECT_EQ(cache.TextureCount(), 1u);
  engine.GetSceneLoader().SetTextureCache(nullptr);
}

}  // namespace
}  // namespace meteors
