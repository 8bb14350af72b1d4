#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "app/game_session.h"
#include "app/headless_loop.h"
#include "app/options.h"
#include "platform/assets/asset_library.h"

namespace meteors {
namespace {

// This program serves the development scenes, as the development program does.
const AssetLibrary::DevelopmentScenes developmentScenes;

constexpr long kFrames = 3600;
constexpr int kRounds = 3;
constexpr std::uint64_t kSeed = 1;
// The sandbox's meteors take 6.6 s on average to cross its view, so a meteor every
// 6.6 / N seconds keeps about N alive.
constexpr double kCrossingSeconds = 6.6;
// Longer than any run, and within the field's range.
constexpr double kNever = 1e6;
// The first crowd, none, is what the frames cost without meteors.
constexpr std::array kCrowds = {0, 50, 400};

// The game's assets, copied, so that the sandbox scene's spawner can be given a crowd.
class SandboxAssets {
 public:
  SandboxAssets() {
    // One folder per process, so that two builds timed side by side keep their own.
    root_ = std::filesystem::temp_directory_path() /
            ("meteors-crowd-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    std::filesystem::copy(METEORS_ASSETS_DIR, Assets(), std::filesystem::copy_options::recursive);
  }
  ~SandboxAssets() { std::filesystem::remove_all(root_); }

  std::filesystem::path Assets() const { return root_ / "assets"; }
  std::filesystem::path Data() const { return root_ / "data"; }

  void SetCrowd(int meteors) const {
    const std::filesystem::path scene = Assets() / "scenes" / "Sandbox.json";
    nlohmann::json root = nlohmann::json::parse(std::ifstream(scene));
    for (nlohmann::json& object : root["objects"]) {
      if (!object.contains("components")) continue;
      for (nlohmann::json& component : object["components"]) {
        if (component["type"] != "SandboxMeteorSpawner") continue;
        component["startingMeteors"] = meteors;
        component["spawnInterval"] = meteors > 0 ? kCrossingSeconds / meteors : kNever;
      }
    }
    std::ofstream(scene) << root.dump(2);
  }

 private:
  std::filesystem::path root_;
};

struct Run {
  double cpuSeconds = 0;
  double wallSeconds = 0;
  double bodiesAlive = 0;  // on average over the frames
};

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

Run Sandbox(const SandboxAssets& assets, int meteors) {
  assets.SetCrowd(meteors);
  Options options;
  options.headless = true;
  options.scene = "Sandbox";
  options.assetsDir = assets.Assets().string();
  options.dataDir = assets.Data().string();
  options.seed = kSeed;
  GameSession session(options);
  session.Start();
  const PhysicsWorld& physics = session.GetEngine().GetPhysics();
  Run run;
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = ThreadCpuSeconds();
  for (long frame = 0; frame < kFrames; ++frame) {
    session.Frames().Run(HeadlessLoop::kFrameSeconds);
    run.bodiesAlive += static_cast<double>(physics.BodyCount());
  }
  run.cpuSeconds = ThreadCpuSeconds() - cpuStart;
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.bodiesAlive /= kFrames;
  session.Finish();
  return run;
}

// The sandbox scene's falling meteors, with about 50 and about 400 alive, for 3600
// headless frames each. A meteor's cost is the frames' processor time over that of the
// same frames with no meteor, per meteor and frame; the best of three runs of each crowd,
// taken in turn, counts.
void SandboxFramesPerMeteor(benchmark::State& state) {
  const SandboxAssets assets;
  for (auto _ : state) {
    std::array<Run, kCrowds.size()> best;
    for (Run& run : best) run.cpuSeconds = run.wallSeconds = std::numeric_limits<double>::max();
    for (int round = 0; round < kRounds; ++round) {
      for (std::size_t i = 0; i < kCrowds.size(); ++i) {
        const Run run = Sandbox(assets, kCrowds[i]);
        best[i].cpuSeconds = std::min(best[i].cpuSeconds, run.cpuSeconds);
        best[i].wallSeconds = std::min(best[i].wallSeconds, run.wallSeconds);
        best[i].bodiesAlive = run.bodiesAlive;
      }
    }
    double perMeteor[kCrowds.size()] = {};
    for (std::size_t i = 1; i < kCrowds.size(); ++i) {
      const std::string crowd = std::to_string(kCrowds[i]);
      perMeteor[i] = (best[i].cpuSeconds - best[0].cpuSeconds) * 1e6 / (kFrames * kCrowds[i]);
      state.counters["usPerMeteorFrame" + crowd] = perMeteor[i];
      state.counters["wallUsPerMeteorFrame" + crowd] =
          (best[i].wallSeconds - best[0].wallSeconds) * 1e6 / (kFrames * kCrowds[i]);
      state.counters["bodiesAlive" + crowd] = best[i].bodiesAlive;
    }
    state.counters["ratio400To50"] = perMeteor[2] / perMeteor[1];
    state.SetIterationTime(best[2].cpuSeconds);
  }
}
BENCHMARK(SandboxFramesPerMeteor)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace meteors
