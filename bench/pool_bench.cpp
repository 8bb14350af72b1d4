#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/game_pool_object_utility.h"
#include "core/recycle_game_object.h"
#include "platform/assets/asset_library.h"
#include "platform/runtime/engine.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"

namespace meteors {
namespace {

constexpr int kLiveObjects = 50;
constexpr double kFrameSeconds = 1.0 / 60;

// The real meteor template, and the same tree without its RecycleGameObject, so that the
// two runs differ in pooling only.
struct Meteors {
  AssetLibrary library{METEORS_ASSETS_DIR};
  const Template& pooled = library.GetTemplate("NormalMeteor");
  std::unique_ptr<Template> unpooled = [this] {
    std::unique_ptr<GameObject> root = World::CopyDetached(pooled.Root());
    root->RemoveComponent(*root->GetComponent<RecycleGameObject>());
    return std::make_unique<Template>(std::move(root));
  }();
};

// 50 meteors stay out; each iteration gives the oldest back and takes a new one, and a
// frame runs after every 50 of them (the frame is where unpooled objects are freed).
void Cycle(benchmark::State& state, bool pooled) {
  static Meteors meteors;
  Engine engine;
  GamePoolObjectUtility::ClearThePool();
  const Template* source = pooled ? &meteors.pooled : meteors.unpooled.get();
  std::vector<GameObject*> live;
  for (int i = 0; i < kLiveObjects; ++i) {
    live.push_back(&GamePoolObjectUtility::Instantiate(engine.GetWorld(), source, {0, 0, 0}, 0));
  }
  std::size_t oldest = 0;
  int sinceFrame = 0;
  for (auto _ : state) {
    GamePoolObjectUtility::Destroy(*live[oldest]);
    live[oldest] = &GamePoolObjectUtility::Instantiate(engine.GetWorld(), source,
                                                       {static_cast<float>(oldest), 5, 0}, 0);
    oldest = (oldest + 1) % live.size();
    if (++sinceFrame == kLiveObjects) {
      engine.RunFrame(kFrameSeconds);
      sinceFrame = 0;
    }
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_PooledMeteorCycle(benchmark::State& state) { Cycle(state, true); }
void BM_UnpooledMeteorCycle(benchmark::State& state) { Cycle(state, false); }

BENCHMARK(BM_PooledMeteorCycle);
BENCHMARK(BM_UnpooledMeteorCycle);

}  // namespace
}  // namespace meteors
