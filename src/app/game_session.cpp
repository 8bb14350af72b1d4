#include "app/game_session.h"

#include <sys/resource.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/autoplay_bot.h"
#include "app/run_error.h"
#include "app/standard_output.h"
#include "app/stats_report.h"
#include "level/game_manager.h"
#include "pickups/stars_manager.h"
#include "platform/data/spelling_hint.h"
#include "platform/input/scripted_input.h"
#include "platform/runtime/scene_activation.h"
#include "platform/services/ad_overlay.h"
#include "platform/services/system_locale.h"

namespace meteors {

namespace {

// Without --ads the service runs on its timers; the other modes map one to one.
AdService::Mode AdsModeOf(const Options& options) {
  if (!options.ads) return AdService::Mode::Timed;
  switch (*options.ads) {
    case Options::AdsMode::Ready:
      return AdService::Mode::Ready;
    case Options::AdsMode::None:
      return AdService::Mode::None;
    case Options::AdsMode::Complete:
      return AdService::Mode::Complete;
    case Options::AdsMode::Skip:
      return AdService::Mode::Skip;
  }
  return AdService::Mode::Timed;
}

PlatformServices::Setup ServicesSetup(const Options& options, const AssetLibrary& library) {
  PlatformServices::Setup setup;
  setup.textFolder = library.Root() / "text";
  setup.systemLocale = SystemLocale::Name();
  setup.headless = options.headless;
  // Wherever this run reads its assets from.
  setup.privacyPolicyPage = library.PrivacyPolicyPage();
  setup.privacyPolicyAddress = library.Project().privacyPolicyAddress;
  setup.ads = AdsModeOf(options);
  return setup;
}

// Null means that no trace was asked for. A trace that was asked for but cannot be opened ends the
// run here, with the reason Open left in `error`.
std::unique_ptr<TraceWriter> OpenTrace(const Options& options) {
  if (!options.tracePath) return nullptr;
  std::string error;
  std::unique_ptr<TraceWriter> trace =
      TraceWriter::Open(*options.tracePath, options.traceEvery, error);
  if (!trace) throw RunError(error);
  return trace;
}

SettingsStore OpenSettings(const Options& options) {
  return SettingsStore(options.dataDir ? std::filesystem::path(*options.dataDir)
                                       : SettingsStore::DefaultDataDirectory());
}

// An unseeded run is still repeatable: its seed is in the statistics.
std::uint64_t ChooseSeed(const Options& options) {
  if (options.seed) return *options.seed;
  std::random_device device;
  // Each draw gives 32 bits, so two are joined: one shifted into the high half, the other in the
  // low half. The cast has to come before the shift, because shifting a 32-bit value by 32 is
  // undefined.
  return (static_cast<std::uint64_t>(device()) << 32) | device();
}

// The highest resident size the process has reached, not the present one. The zeroed struct makes
// a failed call read as 0.
long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;  // kilobytes on Linux
}

}  // namespace

GameSession::GameSession(const Options& options)
    : options_(options),
      trace_(OpenTrace(options_)),
      library_(options_.assetsDir.value()),
      settings_(OpenSettings(options_)),
      services_(settings_, engine_.GetClock(), ServicesSetup(options_, library_)),
      frames_(engine_, services_.GetApplication(), stats_, trace_.get()),
      seed_(ChooseSeed(options_)) {
  // Each frame delivers the services' events, before its input.
  engine_.SetServices(&services_);
  const ProjectSettings& project = library_.Project();
  engine_.GetClock().Configure(project.physicsStep, project.maximumFrameTime);
  engine_.GetPhysics().SetGravity(project.gravity);
  engine_.GetRandom().Seed(seed_);
  engine_.GetSceneLoader().SetAssets(&library_);
  // Our own rewarded videos show over whatever scene is on.
  AdOverlay::Connect(engine_.GetWorld(), services_.GetAds(), services_.GetLocalization(), library_);
  if (options_.screen) engine_.GetScreen().Resize(options_.screen->width, options_.screen->height);
  // On the engine's input, so that the headless and the window loop both play it.
  if (options_.inputPath) engine_.GetInput().AddSource(ScriptedInput::Load(*options_.inputPath));
  if (options_.autoplay) {
    engine_.GetInput().AddSource(std::make_unique<AutoplayBot>(engine_, services_, seed_));
  }
  if (trace_ || options_.stats) {
    figures_ = LevelFigures::Find(library_);
    // Looked for, not asked of the single instance, which would make one outside a level.
    figures_.levelStars = [&world = engine_.GetWorld()] {
      const auto* stars = world.FindFirstComponent<StarsManager>();
      return stars ? stars->GetLevelCollectedStars() : 0;
    };
    // Kept between frames and looked for again once its level has gone.
    figures_.gameManager = [&world = engine_.GetWorld(), found = Ref<GameManager>()]() mutable {
      if (!found) found = world.FindFirstComponent<GameManager>();
      return static_cast<const GameManager*>(found.Get());
    };
  }
  if (trace_) ConnectTrace();
}

// Once this body ends, members are destroyed in reverse order, services_ before engine_. Left to
// that order, the world's objects would outlive the services, so the world is emptied by hand
// first.
GameSession::~GameSession() {
  // The scene objects go first, while the services their handlers may call still run.
  engine_.GetWorld().DestroyAll();
  // The log outlives the session; it must not write to a closed trace.
  if (trace_) Log::SetSink(nullptr);
}

// Call only with a trace open. The callbacks keep a plain reference to it, which holds for the
// engine and the settings because trace_ is declared before both and so is destroyed after them.
void GameSession::ConnectTrace() {
  TraceWriter& trace = *trace_;
  trace.SetFigures(figures_);
  Log::SetSink([&trace](Log::Level level, std::string_view text) { trace.WriteLog(level, text); });
  engine_.SetSceneListener([&trace](const std::string& name) { trace.WriteScene(name); });
  settings_.SetWriteListener([&trace](std::string_view key, const SettingsStore::Value& value) {
    if (const int* number = std::get_if<int>(&value)) {
      trace.WriteStore(key, static_cast<long long>(*number));
    } else {
      trace.WriteStore(key, std::get<std::string>(value));
    }
  });
}

void GameSession::Start() {
  const std::vector<std::string>& scenes = library_.Project().scenes;
  const std::string name = options_.scene.value_or(scenes.front());
  // The name is checked against the project's list, not against the files, so a scene the project
  // does not list is refused before anything is read. The default name passes through the same
  // check.
  if (std::find(scenes.begin(), scenes.end(), name) == scenes.end()) {
    throw RunError("unknown scene '" + name + "'; the scenes of " +
                   (library_.Root() / "project.json").string() + " are " + JoinNames(scenes));
  }
  ActivateScene(engine_, library_.ReadScene(name));
  // Marked after activation, so the start time includes reading the scene and bringing it up.
  stats_.StartupEnded();
}

void GameSession::Finish() {
  stats_.Stop();
  // Before the statistics, so that a run whose trace failed prints none.
  if (trace_ && !trace_->Close()) {
    throw RunError("cannot write the whole trace to " + *options_.tracePath);
  }
  if (options_.stats) PrintStats();
}

void GameSession::PrintStats() {
  const Clock& clock = engine_.GetClock();
  const World& world = engine_.GetWorld();
  StatsReport report;
  report.frames = stats_.Frames();
  report.gameSeconds = clock.GameTime();
  report.unscaledSeconds = clock.UnscaledTime();
  report.wallMs = stats_.WallMs();
  report.startMs = stats_.StartupMs();
  report.frameMsMedian = stats_.FrameMsMedian();
  report.frameMsP99 = stats_.FrameMsP99();
  report.frameMsMax = stats_.FrameMsMax();
  report.peakRssKb = PeakRssKb();
  report.objectsCreated = world.ObjectsCreated();
  report.objectsAlive = world.ObjectCount();
  report.score = figures_.Score();
  report.highScore = figures_.HighScore();
  report.wave = figures_.Wave();
  report.stars = figures_.TotalStars();
  report.levelStars = figures_.LevelStars();
  report.scene = world.ActiveSceneName();
  report.seed = seed_;
  StandardOutput::Write(report.ToJson() + "\n");
}

}  // namespace meteors
