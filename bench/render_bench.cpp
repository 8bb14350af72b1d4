#include <SDL.h>
#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/offscreen_canvas.h"
#include "platform/render/sprite_draw_list.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/window.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/renderer.h"
#include "platform/scene/tags_and_layers.h"
#include "platform/ui/canvas.h"
#include "platform/ui/outline.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace meteors {
namespace {

constexpr int kMeteors = 60;
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kMeteorPixelsPerUnit = 256;
constexpr float kSkyPixelsPerUnit = 96;

Sprite Art(const std::string& name) {
  return Sprite(name, std::string(METEORS_ASSETS_DIR) + "/sprites/" + name + ".svg");
}

// A level's worth of drawing: the camera, the night sky and falling meteors of both skins
// and three sizes, spread over the view and turned every which way.
void BuildSky(Engine& engine) {
  TagsAndLayers::Configure({"Untagged", Camera::kMainTag.Name()}, {"Default"});
  World& world = engine.GetWorld();
  GameObject& camera = world.CreateObject("Main Camera");
  camera.SetTag(Camera::kMainTag);
  camera.GetTransform().SetPosition({0, 0, -10});
  camera.AddComponent<Camera>();
  auto* sky = world.CreateObject("Night Sky").AddComponent<SpriteRenderer>();
  sky->sprite = Art("backgrounds/night_sky");
  sky->pixelsPerUnit = kSkyPixelsPerUnit;
  sky->sortingOrder = -10;
  const char* skins[] = {"meteors/asteroid/normal", "meteors/fire/normal",
                         "meteors/asteroid/cracked", "meteors/fire/solid"};
  const float scales[] = {0.5f, 0.8f, 1.1f};
  for (int i = 0; i < kMeteors; ++i) {
    GameObject& meteor = world.CreateObject("Meteor");
    meteor.GetTransform().SetPosition({-2.5f + (i % 6), -4.5f + 0.15f * i, 0});
    meteor.GetTransform().SetRotation(37.0f * i);
    const float scale = scales[i % 3];
    meteor.GetTransform().SetLocalScale({scale, scale, 0});
    auto* sprite = meteor.AddComponent<SpriteRenderer>();
    sprite->sprite = Art(skins[i % 4]);
    sprite->pixelsPerUnit = kMeteorPixelsPerUnit;
    sprite->sortingOrder = i % 3;
  }
}

std::vector<Transform*> Meteors(Engine& engine) {
  std::vector<Transform*> meteors;
  engine.GetWorld().ForEachActiveObject([&](GameObject& object) {
    if (object.Name() == "Meteor") meteors.push_back(&object.GetTransform());
  });
  return meteors;
}

// A portrait window, or the benchmark skipped with the reason there is none.
bool OpenWindow(benchmark::State& state, std::optional<Window>& window) {
  try {
    window.emplace(Window::Options{kWidth, kHeight, "render_bench", false});
  } catch (const std::runtime_error& error) {
    state.SkipWithError(error.what());
  }
  return window.has_value();
}

// Frames of the sky with its meteors turning a little every frame, as falling ones do, while
// the sky stays put; `present` ends each frame. Every texture is rasterized before timing.
void DrawTurningMeteors(benchmark::State& state, SDL_Renderer& sdl,
                        const std::function<void()>& present) {
  Engine engine;
  engine.GetScreen().Resize(kWidth, kHeight);
  BuildSky(engine);
  const std::vector<Transform*> meteors = Meteors(engine);
  Renderer renderer(sdl);
  // Long enough for what stays put to settle into the backdrop, as it does in a level.
  for (int frame = 0; frame <= StaticBackdrop::kSettleFrames; ++frame) {
    renderer.DrawFrame(engine.GetWorld());
  }
  double blendedPixels = 0;
  for (auto _ : state) {
    for (Transform* meteor : meteors) meteor->SetRotation(meteor->Rotation() + 1);
    renderer.DrawFrame(engine.GetWorld());
    present();
    blendedPixels += renderer.SpritePixelsDrawn();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(renderer.SpritesDrawn()));
  // The pixels blended one sprite at a time, per frame: work that does not depend on how
  // busy the machine is.
  state.counters["blendedPixelsPerFrame"] =
      benchmark::Counter(blendedPixels / static_cast<double>(state.iterations()));
  state.counters["spritesFromBackdrop"] =
      benchmark::Counter(static_cast<double>(renderer.Backdrop().Held()));
}

// A portrait frame drawn by SDL's software renderer (screenshots of headless runs).
void DrawFrameOfSixtyMeteors(benchmark::State& state) {
  OffscreenCanvas canvas(kWidth, kHeight);
  DrawTurningMeteors(state, canvas.SdlRenderer(), [] {});
}
BENCHMARK(DrawFrameOfSixtyMeteors)->Unit(benchmark::kMillisecond);

// The same frame in a window, drawn with OpenGL and presented: under Xvfb (`xvfb-run -a
// build/default/bench/render_bench`) Mesa's software rasterizer, whose threads count in the
// processor time. Without a display it is skipped.
void DrawFrameOfSixtyMeteorsInAWindow(benchmark::State& state) {
  std::optional<Window> window;
  if (!OpenWindow(state, window)) return;
  SDL_Renderer& sdl = *window->SdlRenderer();
  DrawTurningMeteors(state, sdl, [&sdl] { SDL_RenderPresent(&sdl); });
}
BENCHMARK(DrawFrameOfSixtyMeteorsInAWindow)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The level's outlined labels (the score, the wave, points won) drawn in a window frame after
// frame as they stand, over the no-camera colour: the UI's share of a level's drawing.
void DrawOutlinedLabelsInAWindow(benchmark::State& state) {
  std::optional<Window> window;
  if (!OpenWindow(state, window)) return;
  Engine engine;
  engine.GetScreen().Resize(kWidth, kHeight);
  World& world = engine.GetWorld();
  GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<Canvas>()->referenceResolution = {kWidth, kHeight};
  const struct {
    const char* text;
    int fontSize;
    Vec2 position;
  } labels[] = {{"1250", 72, {0, 400}},
                {"Wave 3", 40, {0, 330}},
                {"+10", 34, {-120, 100}},
                {"+20", 34, {140, -60}}};
  for (const auto& label : labels) {
    GameObject& object = world.CreateObject("Label");
    object.SetParent(&canvas, false);
    auto* rect = object.AddComponent<RectTransform>();
    rect->sizeDelta = {300, 90};
    rect->anchoredPosition = label.position;
    auto* text = object.AddComponent<Text>();
    text->text = label.text;
    text->fontSize = label.fontSize;
    text->fontStyle = FontStyle::Bold;
    text->color = {1, 0.89f, 0.48f, 1};
    text->alignment = TextAnchor::MiddleCenter;
    auto* outline = object.AddComponent<Outline>();
    outline->effectColor = {0.04f, 0.06f, 0.19f, 0.75f};
    outline->effectDistance = {2, -2};
  }
  SDL_Renderer& sdl = *window->SdlRenderer();
  Renderer renderer(sdl);
  renderer.DrawFrame(world);
  for (auto _ : state) {
    renderer.DrawFrame(world);
    SDL_RenderPresent(&sdl);
  }
}
BENCHMARK(DrawOutlinedLabelsInAWindow)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Finding and ordering what a frame draws, without drawing it.
void CollectSixtyMeteors(benchmark::State& state) {
  Engine engine;
  BuildSky(engine);
  std::vector<const SpriteRenderer*> list;
  for (auto _ : state) {
    SpriteDrawList::Collect(engine.GetWorld(), list);
    benchmark::DoNotOptimize(list.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(list.size()));
}
BENCHMARK(CollectSixtyMeteors);

// Rasterizing one meteor picture at the size a large meteor has on a 1080 x 1920 screen:
// what a new skin or size costs the first time it is drawn.
void RasterizeMeteorPicture(benchmark::State& state) {
  OffscreenCanvas canvas(16, 16);
  const Sprite meteor = Art("meteors/fire/normal");
  for (auto _ : state) {
    TextureCache cache(&canvas.SdlRenderer());
    benchmark::DoNotOptimize(cache.Get(meteor, static_cast<float>(state.range(0))));
  }
}
BENCHMARK(RasterizeMeteorPicture)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

// What touch handling asks per touch and physics step: the main camera and a point.
void ScreenPointToWorld(benchmark::State& state) {
  Engine engine;
  BuildSky(engine);
  float x = 0;
  for (auto _ : state) {
    x = x > kWidth ? 0 : x + 1;
    benchmark::DoNotOptimize(Camera::Main(engine.GetWorld())->ScreenToWorldPoint({x, 300, 0}));
  }
}
BENCHMARK(ScreenPointToWorld);

}  // namespace
}  // namespace meteors
