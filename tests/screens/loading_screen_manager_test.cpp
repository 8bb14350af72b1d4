/*
 * Checks how LoadingScreenManager moves from one scene to another: it lays a copy of the loading
 * screen over the current canvas, drives the bar from the load's progress and ignores further
 * requests until the load is over. The fixture writes empty scenes to a folder, activates the
 * first and hands the loader its template and canvas; the tests then call LoadScene and step the
 * engine. Since a scene change takes the old canvas with it, the loader must be given the new
 * scene's canvas before it can show a loading screen again.
 */
#include "screens/loading_screen_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/asset_folder.h"
#include "platform/assets/asset_library.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/scene_activation.h"
#include "platform/scene/template.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "support/case_name.h"

namespace meteors {
namespace {

constexpr double kFrame = 1.0 / 60;
// Frames within which a load must have finished; the tests run this many, or stop at this many,
// before they check the outcome.
constexpr int kEnoughFrames = 12;

// Three empty scenes to move between, a loader on a survive-loads object with a loading
// screen of the required shape, and a canvas in the showing scene.
class LoadingScreenManagerTest : public ::testing::Test {
 protected:
  LoadingScreenManagerTest() {
    const std::vector<std::string> scenes{"First", "Second", "Third"};
    folder.ListScenesFirst(scenes);
    for (const std::string& scene : scenes) {
      folder.Write("scenes/" + scene + ".json", R"({"objects": []})");
    }
    // The optional lets the library be built here, after the scene files are in the folder, and
    // not in the member list.
    library.emplace(folder.Path());
    engine.GetSceneLoader().SetAssets(&*library);
    ActivateScene(engine, library->ReadScene("First"));

    auto root = std::make_unique<GameObject>("Loading Screen");
    root->AddComponent<RectTransform>()->FillParent();
    auto slider = std::make_unique<GameObject>("Slider");
    slider->AddComponent<RectTransform>();
    slider->AddComponent<Slider>();
    root->AddChild(std::move(slider));
    screen = std::make_unique<Template>(std::move(root));

    GameObject& object = engine.GetWorld().CreateObject("LoadingScreenManager");
    loader = object.AddComponent<LoadingScreenManager>();
    loader->loadingScreen = screen.get();
    canvas = AddCanvas();
    // Tells the loader which canvas to cover; a test that goes on in a new scene has to repeat
    // this with that scene's canvas.
    loader->GetCurrentSceneCanvas(canvas);
  }

  Canvas* AddCanvas() {
    GameObject& object = engine.GetWorld().CreateObject("Canvas");
    object.AddComponent<RectTransform>();  // the scene's own first child, under the screen
    GameObject& background = engine.GetWorld().CreateObject("Background");
    background.SetParent(&object, false);
    return object.AddComponent<Canvas>();
  }

  // Looks at direct children only and knows a loading screen by the name of the template's root,
  // which its copies keep.
  std::vector<GameObject*> LoadingScreensOn(const Canvas& on) const {
    std::vector<GameObject*> screens;
    const GameObject& object = on.Object();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
      if (object.Child(i)->Name() == "Loading Screen") screens.push_back(object.Child(i));
    }
    return screens;
  }

  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
  }

  const std::string& ActiveScene() { return engine.GetWorld().ActiveSceneName(); }

  // The order matters: members are destroyed in reverse, so the engine goes before the library its
  // scene loader points to.
  AssetFolder folder;
  std::optional<AssetLibrary> library;
  Engine engine;
  std::unique_ptr<Template> screen;
  LoadingScreenManager* loader = nullptr;
  Canvas* canvas = nullptr;
};

class LoadingScreenAtTimeScale : public LoadingScreenManagerTest,
                                 public ::testing::WithParamInterface<float> {};

TEST_P(LoadingScreenAtTimeScale, TheBarFollowsTheLoadOverTheCanvasUntilTheNewSceneReplacesIt) {
  engine.GetClock().SetTimeScale(GetParam());

  loader->LoadScene("Second");

  const std::vector<GameObject*> screens = LoadingScreensOn(*canvas);
  ASSERT_EQ(screens.size(), 1u);
  const GameObject& object = canvas->Object();
  EXPECT_EQ(object.Child(object.ChildCount() - 1), screens[0]) << "laid over everything";
  Slider* bar = screens[0]->FindChild("Slider")->GetComponent<Slider>();
  EXPECT_EQ(loader->progressBar.Get(), bar);
  // A copy of the handle, so that the checks can follow this one load to its end, after the loader
  // has stopped loading.
  const AsyncOperation operation = loader->loadingOperation;
  EXPECT_EQ(operation.SceneName(), "Second");

  std::vector<float> shown;
  // The bar is read before a frame is run and only while the load is not done, because the slider
  // goes with the old canvas and `bar` would then dangle.
  for (int frame = 0; frame < kEnoughFrames && !operation.IsDone(); ++frame) {
    // Progress is scaled so that the bar is full at kDataLoaded, and capped for the part of the
    // load after it. As 0.45 shows half, kDataLoaded is 0.9, and 0.45 / 0.9 = 0.5.
    const float expected = std::min(operation.Progress() / AsyncOperation::kDataLoaded, 1.0f);
    EXPECT_FLOAT_EQ(bar->Value(), expected) << "progress " << operation.Progress();
    shown.push_back(bar->Value());
    RunFrames(1);
  }

  ASSERT_TRUE(operation.IsDone());
  EXPECT_EQ(ActiveScene(), "Second");
  EXPECT_FALSE(loader->IsLoading());
  EXPECT_FALSE(loader->currentSceneCanvas) << "the old canvas went with its scene";
  EXPECT_NE(std::find(shown.begin(), shown.end(), 0.5f), shown.end()) << "0.45 shows half";
  EXPECT_EQ(shown.back(), 1.0f) << "full once the data is in";
  EXPECT_EQ(engine.GetClock().TimeScale(), GetParam()) << "the time scale is left alone";
}

// At scale 0 game time stands still, so the load and the bar must advance without it.
INSTANTIATE_TEST_SUITE_P(PlayingAndPaused, LoadingScreenAtTimeScale, ::testing::Values(1.0f, 0.0f),
                         TimeScaleName());

TEST_F(LoadingScreenManagerTest, ARequestWhileALoadIsUnderWayIsIgnored) {
  loader->LoadScene("Second");
  loader->LoadScene("Third");  // a double tap in the same frame
  RunFrames(1);
  loader->LoadScene("Third");  // and one a frame later
  // Read after the two refused requests, so it would name "Third" had either of them replaced the
  // load.
  const AsyncOperation operation = loader->loadingOperation;

  EXPECT_EQ(LoadingScreensOn(*canvas).size(), 1u) << "one loading screen";
  EXPECT_EQ(operation.SceneName(), "Second");
  RunFrames(kEnoughFrames);
  EXPECT_TRUE(operation.IsDone());
  EXPECT_EQ(ActiveScene(), "Second") << "and no second load";
  // The loader keeps its handle after the load is done; an equal handle shows that no other load
  // was started in the meantime.
  EXPECT_EQ(loader->loadingOperation, operation);
}

TEST_F(LoadingScreenManagerTest, TheNextRequestIsTakenOnceTheNewSceneIsActive) {
  loader->LoadScene("Second");
  while (ActiveScene() != "Second") RunFrames(1);
  // The first canvas went with its scene, so the second request needs a fresh one to put its
  // screen on.
  Canvas* second = AddCanvas();
  loader->GetCurrentSceneCanvas(second);

  loader->LoadScene("Third");

  EXPECT_TRUE(loader->IsLoading());
  EXPECT_EQ(LoadingScreensOn(*second).size(), 1u) << "shown on the new scene's canvas";
  RunFrames(kEnoughFrames);
  EXPECT_EQ(ActiveScene(), "Third");
}

TEST_F(LoadingScreenManagerTest, WithoutALiveCanvasTheLoadGoesAheadWithoutALoadingScreen) {
  // Leaves the loader holding a reference to a canvas that no longer exists, as opposed to never
  // having been given one.
  engine.GetWorld().Destroy(canvas->Object());

  loader->LoadScene("Second");

  // No loading screen was made, so there is no bar to drive, yet the load below still has to
  // finish.
  EXPECT_FALSE(loader->progressBar);
  RunFrames(kEnoughFrames);
  EXPECT_EQ(ActiveScene(), "Second");
}

TEST_F(LoadingScreenManagerTest, TheLoaderSurvivesTheLoadsItMakes) {
  loader->LoadScene("Second");
  RunFrames(kEnoughFrames);

  // Comparing addresses shows that it is the same loader, not a new one made after the scene
  // change.
  EXPECT_EQ(&LoadingScreenManager::Instance(engine.GetWorld()), loader);
  EXPECT_TRUE(loader->Object().ActiveInHierarchy());
}

}  // namespace
}  // namespace meteors
