#pragma once

namespace meteors {

class Engine;
class PlatformServices;
class RunStats;
class TraceWriter;

// One frame as every loop of the program runs it: the platform services' events, the
// engine's frame, its wall time for the statistics, then the trace's frame record when a
// trace is written.
class FrameRunner {
 public:
  // `trace` may be null: the run then formats nothing.
  FrameRunner(Engine& engine, PlatformServices& services, RunStats& stats, TraceWriter* trace);

  void Run(double unscaledSeconds);
  // The game asked to quit: loops end after the frame in which it did.
  bool QuitRequested() const;

 private:
  Engine& engine_;
  PlatformServices& services_;
  RunStats& stats_;
  TraceWriter* trace_;
};

}  // namespace meteors
