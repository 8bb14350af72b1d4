/*
 * Times one engine frame on the steady clock, then passes the milliseconds to the statistics and
 * the finished frame to the trace.
 */
#include "app/frame_runner.h"

#include <chrono>

#include "app/run_stats.h"
#include "app/trace_writer.h"
#include "platform/runtime/engine.h"
#include "platform/services/application.h"

namespace meteors {

FrameRunner::FrameRunner(Engine& engine, const Application& application, RunStats& stats,
                         TraceWriter* trace)
    : engine_(engine), application_(application), stats_(stats), trace_(trace) {}

bool FrameRunner::QuitRequested() const { return application_.QuitRequested(); }

bool FrameRunner::Run(double unscaledSeconds, FrameHost* host) {
  const auto start = std::chrono::steady_clock::now();
  if (!engine_.RunFrame(unscaledSeconds, host)) return false;
  const auto end = std::chrono::steady_clock::now();
  stats_.AddFrame(std::chrono::duration<double, std::milli>(end - start).count());
  // Runs after the end time is taken, so the cost of tracing stays out of the frame's measured
  // time.
  if (trace_) trace_->FrameEnded(engine_);
  return true;
}

}  // namespace meteors
