#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "platform/assets/asset_library.h"
#include "platform/render/offscreen_canvas.h"
#include "platform/render/texture_cache.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/scene_activation.h"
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
