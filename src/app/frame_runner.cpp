#include "app/frame_runner.h"

#include <chrono>

#include "app/run_stats.h"
#include "app/trace_writer.h"
#include "platform/runtime/engine.h"

namespace meteors {

FrameRunner::FrameRunner(Engine& engine, RunStats& stats, TraceWriter* trace)
    : engine_(engine), stats_(stats), trace_(trace) {}

void FrameRunner::Run(double unscaledSeconds) {
  const auto start = std::chrono::steady_clock::now();
  engine_.RunFrame(unscaledSeconds);
  const auto end = std::chrono::steady_clock::now();
  stats_.AddFrame(std::chrono::duration<double, std::milli>(end - start).count());
  if (trace_) trace_->FrameEnded(engine_);
}

}  // namespace meteors
