#include "app/frame_runner.h"

#include <chrono>

#include "app/run_stats.h"
#include "app/trace_writer.h"
#include "platform/runtime/engine.h"
#include "platform/services/platform_services.h"

namespace meteors {

FrameRunner::FrameRunner(Engine& engine, PlatformServices& services, RunStats& stats,
                         TraceWriter* trace)
    : engine_(engine), services_(services), stats_(stats), trace_(trace) {}

bool FrameRunner::QuitRequested() const { return services_.GetApplication().QuitRequested(); }

void FrameRunner::Run(double unscaledSeconds) {
  const auto start = std::chrono::steady_clock::now();
  // Service events (a finished rewarded video) reach the game before the frame's input.
  services_.Pump();
  engine_.RunFrame(unscaledSeconds);
  const auto end = std::chrono::steady_clock::now();
  stats_.AddFrame(std::chrono::duration<double, std::milli>(end - start).count());
  if (trace_) trace_->FrameEnded(engine_);
}

}  // namespace meteors
