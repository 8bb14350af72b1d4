#pragma once

namespace meteors {

class Application;
class Engine;
class FrameHost;
class RunStats;
class TraceWriter;

// One frame as every loop of the program runs it: the engine's frame (Engine::RunFrame,
// the host's events and drawing included), its wall time for the statistics, then the
// trace's frame record when a trace is written.
class FrameRunner {
 public:
  // `trace` may be null: the run then formats nothing.
  FrameRunner(Engine& engine, const Application& application, RunStats& stats, TraceWriter* trace);

  // `host` is null in a headless run. False when the host closed: the frame stopped after
  // its events, and is neither counted nor traced.
  bool Run(double unscaledSeconds, FrameHost* host = nullptr);
  // The game asked to quit: loops end after the frame in which it did.
  bool QuitRequested() const;

 private:
  Engine& engine_;
  const Application& application_;
  RunStats& stats_;
  TraceWriter* trace_;
};

}  // namespace meteors
