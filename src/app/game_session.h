#pragma once

#include <memory>
#include <string_view>

#include "app/frame_runner.h"
#include "app/level_figures.h"
#include "app/options.h"
#include "app/run_stats.h"
#include "app/trace_writer.h"
#include "platform/assets/asset_library.h"
#include "platform/runtime/engine.h"
#include "platform/services/platform_services.h"
#include "platform/storage/settings_store.h"

namespace meteors {

// One run of the game, whatever loop drives its frames: the trace, the assets, the stored
// settings and the engine, made in that order (so the trace hears everything and the
// engine's objects go before what they use), and the statistics of the run. An --input
// script plays on the engine's input, which the headless and the window loop share.
//
// Bad data (an input script's included) throws DataError, at construction, in Start or in
// any frame; other reasons a run cannot go on throw RunError. Both carry the one line to
// show.
class GameSession {
 public:
  explicit GameSession(const Options& options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Makes the --scene scene, or else the first of the project's scene list, the active one.
  void Start();

  FrameRunner& Frames() { return frames_; }
  Engine& GetEngine() { return engine_; }
  AssetLibrary& Library() { return library_; }
  SettingsStore& Settings() { return settings_; }
  PlatformServices& Services() { return services_; }

  // Prints the statistics on standard output when asked for, and closes the trace.
  void Finish();

 private:
  void ConnectTrace();
  void PrintStats();

  const Options options_;
  RunStats stats_;
  std::unique_ptr<TraceWriter> trace_;
  AssetLibrary library_;
  SettingsStore settings_;
  Engine engine_;
  PlatformServices services_;
  FrameRunner frames_;
  std::uint64_t seed_;
  // Looked up only when the trace or the statistics show them.
  LevelFigures figures_;
};

}  // namespace meteors
