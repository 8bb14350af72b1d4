#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "app/headless_loop.h"
#include "app/options.h"
#include "core/integer_variable.h"
#include "counting_allocator/counting_allocator.h"
#include "platform/assets/asset_library.h"

namespace meteors {
namespace {

constexpr double kGameSeconds = 600;
// By then every wave step (the last at wave 25, 240 s) has passed and the pools hold
// nearly as many meteors as the level ever has at once; rare peaks add a few later.
constexpr double kWarmGameSeconds = 300;
constexpr std::uint64_t kSeed = 1;

// The game's assets, copied, with one change for development runs only: no world's ground
// base carries its controller, so a meteor that reaches the base breaks there and scores
// but the level is never lost, and the bot plays on to the late waves.
class InvincibleBaseAssets {
 public:
  InvincibleBaseAssets() {
    const std::filesystem::path source = METEORS_ASSETS_DIR;
    root_ = std::filesystem::temp_directory_path() / "meteors-level-bench";
    std::filesystem::remove_all(root_);
    std::filesystem::remove_all(Data(true));
    std::filesystem::create_directories(root_);
    std::filesystem::copy(source, root_ / "assets", std::filesystem::copy_options::recursive);
    for (const auto& entry : std::filesystem::directory_iterator(root_ / "assets" / "templates")) {
      if (entry.path().stem().string().ends_with("World")) StripBaseController(entry.path());
    }
  }
  ~InvincibleBaseAssets() {
    std::filesystem::remove_all(root_);
    std::filesystem::remove_all(Data(true));
  }

  std::string Assets() const { return (root_ / "assets").string(); }
  // A fresh store on disk, or in memory-backed /dev/shm where there is one: every break
  // is a new best in a fresh store, and each new best is written and synced at once, so
  // on disk the wall time includes a sync per break.
  std::string Data(bool inMemory) const {
    const std::filesystem::path shm = "/dev/shm";
    if (inMemory && std::filesystem::is_directory(shm))
      return (shm / "meteors-level-bench").string();
    return (root_ / "data").string();
  }

 private:
  static void StripBaseController(const std::filesystem::path& world) {
    nlohmann::json root = nlohmann::json::parse(std::ifstream(world));
    for (nlohmann::json& child : root["children"]) {
      if (child.value("tag", "") != "Ground_Base") continue;
      auto& components = child["components"];
      components.erase(std::remove_if(components.begin(), components.end(),
                                      [](const nlohmann::json& c) {
                                        return c["type"] == "GroundBaseColliderController";
                                      }),
                       components.end());
    }
    std::ofstream(world) << root.dump(2);
  }

  std::filesystem::path root_;
};

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  const auto index = static_cast<std::size_t>(fraction * (values.size() - 1));
  std::nth_element(values.begin(), values.begin() + index, values.end());
  return values[index];
}

int SharedInteger(AssetLibrary& library, const char* name) {
  const auto* variable = dynamic_cast<const IntegerVariable*>(library.FindAsset(name));
  return variable ? variable->IntegerValue() : 0;
}

// The level with the bot for ten minutes of game time, headless, on one thread.
void LevelWithTheBotForTenGameMinutes(benchmark::State& state) {
  const InvincibleBaseAssets assets;
  for (auto _ : state) {
    Options options;
    options.headless = true;
    options.scene = "Level";
    options.assetsDir = assets.Assets();
    options.dataDir = assets.Data(state.range(0) != 0);
    options.seed = kSeed;
    options.autoplay = true;
    GameSession session(options);
    session.Start();

    const long frames = std::lround(kGameSeconds / HeadlessLoop::kFrameSeconds);
    std::vector<double> frameMs;
    frameMs.reserve(static_cast<std::size_t>(frames));
    long warmFrames = 0;
    long warmAllocations = 0;
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    for (long frame = 0; frame < frames; ++frame) {
      const bool warm = session.GetEngine().GetClock().GameTime() >= kWarmGameSeconds;
      const long before = CountingAllocator::Allocations();
      const auto frameStart = std::chrono::steady_clock::now();
      session.Frames().Run(HeadlessLoop::kFrameSeconds);
      const auto frameEnd = std::chrono::steady_clock::now();
      if (warm) {
        ++warmFrames;
        warmAllocations += CountingAllocator::Allocations() - before;
      }
      frameMs.push_back(std::chrono::duration<double, std::milli>(frameEnd - frameStart).count());
    }
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // On a shared machine the wall time counts other programs' turns; the CPU time does not.
    const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    state.SetIterationTime(wallSeconds);

    const double gameSeconds = session.GetEngine().GetClock().GameTime();
    state.counters["gameSecondsPerWallSecond"] = gameSeconds / wallSeconds;
    state.counters["gameSecondsPerCpuSecond"] = gameSeconds / cpuSeconds;
    state.counters["gameSeconds"] = gameSeconds;
    state.counters["frameMsMedian"] = Percentile(frameMs, 0.5);
    state.counters["frameMsP99"] = Percentile(frameMs, 0.99);
    state.counters["frameMsMax"] = *std::max_element(frameMs.begin(), frameMs.end());
    state.counters["warmAllocationsPerFrame"] =
        warmFrames ? static_cast<double>(warmAllocations) / warmFrames : 0;
    state.counters["warmAllocations"] = static_cast<double>(warmAllocations);
    state.counters["wave"] = SharedInteger(session.Library(), "CurrentWave");
    state.counters["score"] = SharedInteger(session.Library(), "CurrentScore");
    state.counters["objectsAlive"] =
        static_cast<double>(session.GetEngine().GetWorld().ObjectCount());
    session.Finish();
  }
}
BENCHMARK(LevelWithTheBotForTenGameMinutes)
    ->ArgName("settingsInMemory")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace meteors
