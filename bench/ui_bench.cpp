#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "platform/assets/asset_library.h"
#include "platform/render/offscreen_canvas.h"
#include "platform/render/texture_cache.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/scene_activation.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/outline.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/text_shaper.h"
#include "platform/ui/ui_painter.h"

namespace meteors {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr const char* kInstructions =
    "المس النيزك لإيقافه، ثم اسحب إصبعك لرميه على النيازك الأخرى قبل أن يصل إلى الأرض.";

// Shaping a tutorial instruction from scratch: what a new text costs before it is cached.
void BM_ShapeWrappedArabicParagraph(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(TextShaper::Shape(kInstructions, 26, FontStyle::Normal, 460));
  }
}
BENCHMARK(BM_ShapeWrappedArabicParagraph);

// The UI sandbox drawn frame after frame in software: its labels come from the cache.
void BM_DrawSandboxUiFromTheCache(benchmark::State& state) {
  Engine engine;
  engine.GetScreen().Resize(kWidth, kHeight);
  AssetLibrary library(METEORS_ASSETS_DIR);
  ActivateScene(engine, library.ReadScene("UiSandbox"));
  OffscreenCanvas canvas(kWidth, kHeight);
  TextureCache textures(&canvas.SdlRenderer());
  UiPainter painter(canvas.SdlRenderer(), textures);
  painter.Draw(engine.GetWorld(), kWidth, kHeight);
  for (auto _ : state) painter.Draw(engine.GetWorld(), kWidth, kHeight);
  state.counters["rasterized"] = static_cast<double>(painter.Texts().Rasterized());
}
BENCHMARK(BM_DrawSandboxUiFromTheCache)->Unit(benchmark::kMicrosecond);

// A list of shop-like rows (a panel, a picture, an outlined name and a price on a button)
// drawn frame after frame in software, with its edge fades hidden (0) or both shown (1):
// the fades' cost is the rows that cross them drawn again strip by strip.
void BM_DrawAListWithItsFades(benchmark::State& state) {
  Engine engine;
  engine.GetScreen().Resize(kWidth, kHeight);
  World& world = engine.GetWorld();
  GameObject& canvasObject = world.CreateObject("Canvas");
  canvasObject.AddComponent<Canvas>()->referenceResolution = {kWidth, kHeight};
  const auto element = [&](GameObject& parent, const char* name, Vec2 size,
                           Vec2 at) -> GameObject& {
    GameObject& object = world.CreateObject(name);
    object.SetParent(&parent, false);
    auto* rect = object.AddComponent<RectTransform>();
    rect->sizeDelta = size;
    rect->anchoredPosition = at;
    return object;
  };
  GameObject& list = element(canvasObject, "List", {516, 650}, {0, -50});
  auto* scroll = list.AddComponent<ScrollRect>();
  GameObject& content = element(list, "Content", {516, 1300}, {0, 0});
  constexpr int kRows = 12;
  for (int row = 0; row < kRows; ++row) {
    GameObject& panel = element(content, "Row", {516, 96}, {0, 600 - 108.0f * row});
    panel.AddComponent<Image>()->color = {0.2f, 0.25f, 0.6f, 1};
    element(panel, "Picture", {80, 80}, {-190, 0}).AddComponent<Image>()->color = {1, 0.5f, 0, 1};
    GameObject& name = element(panel, "Name", {200, 60}, {-30, 0});
    auto* label = name.AddComponent<Text>();
    label->text = "Meteor " + std::to_string(row);
    label->fontSize = 32;
    label->color = Color::White();
    name.AddComponent<Outline>();
    GameObject& price = element(panel, "Price", {136, 60}, {170, 0});
    price.AddComponent<Image>()->color = {1, 0.8f, 0.2f, 1};
    auto* figure = element(price, "Figure", {136, 60}, {0, 0}).AddComponent<Text>();
    figure->text = std::to_string(50 * row);
    figure->fontSize = 30;
  }
  const auto band = [&](const char* name, float edge, float height) -> GameObject& {
    GameObject& object = element(list, name, {0, height}, {0, 0});
    auto* rect = object.GetComponent<RectTransform>();
    rect->anchorMin = {0, edge};
    rect->anchorMax = {1, edge};
    rect->pivot = {0.5f, edge};
    object.SetActive(state.range(0) != 0);
    return object;
  };
  scroll->fadeAbove = &band("Fade Above", 1, 80);
  scroll->fadeBelow = &band("Fade Below", 0, 120);
  OffscreenCanvas canvas(kWidth, kHeight);
  TextureCache textures(&canvas.SdlRenderer());
  UiPainter painter(canvas.SdlRenderer(), textures);
  painter.Draw(world, kWidth, kHeight);
  for (auto _ : state) painter.Draw(world, kWidth, kHeight);
}
BENCHMARK(BM_DrawAListWithItsFades)
    ->ArgName("fades")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// A touch beginning on the sandbox: layout and the search for the topmost target.
void BM_HitTestTheSandbox(benchmark::State& state) {
  Engine engine;
  engine.GetScreen().Resize(kWidth, kHeight);
  AssetLibrary library(METEORS_ASSETS_DIR);
  ActivateScene(engine, library.ReadScene("UiSandbox"));
  for (auto _ : state) benchmark::DoNotOptimize(engine.GetUi().TargetAt({270, 340}));
}
BENCHMARK(BM_HitTestTheSandbox);

}  // namespace
}  // namespace meteors
