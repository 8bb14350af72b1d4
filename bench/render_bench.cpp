#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/offscreen_canvas.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_draw_list.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/engine.h"
#include "platform/scene/tags_and_layers.h"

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

// A portrait frame drawn by the software renderer, every texture already rasterized.
void DrawFrameOfSixtyMeteors(benchmark::State& state) {
  Engine engine;
  BuildSky(engine);
  OffscreenCanvas canvas(kWidth, kHeight);
  Renderer renderer(canvas.SdlRenderer());
  renderer.DrawFrame(engine.GetWorld());
  for (auto _ : state) renderer.DrawFrame(engine.GetWorld());
  state.SetItemsProcessed(state.iterations() * static_cast<long>(renderer.SpritesDrawn()));
}
BENCHMARK(DrawFrameOfSixtyMeteors)->Unit(benchmark::kMillisecond);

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
    benchmark::DoNotOptimize(Camera::Main()->ScreenToWorldPoint({x, 300, 0}));
  }
}
BENCHMARK(ScreenPointToWorld);

}  // namespace
}  // namespace meteors
