#pragma once

namespace meteors {

class Engine;
class RunStats;
class TraceWriter;

// One frame as every loop of the program runs it: the engine's frame, its wall time for
// the statistics, then the trace's frame record when a trace is written.
class FrameRunner {
 public:
  // `trace` may be null: the run then formats nothing.
  FrameRunner(Engine& engine, RunStats& stats, TraceWriter* trace);

  void Run(double unscaledSeconds);

 private:
  Engine& engine_;
  RunStats& stats_;
  TraceWriter* trace_;
};

}  // namespace meteors
