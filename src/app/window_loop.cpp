/*
 * Drives the frame runner in real time: each pass runs a frame with the time measured over the
 * pass before, waits if the display does not pace it, and measures again. Close takes the host
 * apart, so it comes after Run.
 */
#include "app/window_loop.h"

#include <chrono>
#include <thread>

#include "app/frame_runner.h"

namespace meteors {

namespace {

using RealClock = std::chrono::steady_clock;

double SecondsBetween(RealClock::time_point start, RealClock::time_point end) {
  return std::chrono::duration<double>(end - start).count();
}

}  // namespace

WindowLoop::WindowLoop(Engine& engine, Settings settings, std::unique_ptr<Window> window,
                       std::shared_ptr<const PictureDiskCache> pictures)
    : settings_(std::move(settings)),
      host_(std::in_place, engine, std::move(window), std::move(pictures)) {}

void WindowLoop::Run(FrameRunner& frames) {
  const double period = 1.0 / host_->RefreshRate();
  long framesRun = 0;
  double unscaledSeconds = 0;
  double elapsed = period;
  RealClock::time_point frameStart = RealClock::now();
  while (!frames.QuitRequested() && !settings_.limit.Reached(framesRun, unscaledSeconds)) {
    if (framesRun > 0 && settings_.betweenFrames) settings_.betweenFrames();
    // A false result ends the loop without counting the frame.
    if (!frames.Run(elapsed, &*host_)) break;
    ++framesRun;
    unscaledSeconds += elapsed;

    if (!host_->WaitsForRefresh()) {
      const double spent = SecondsBetween(frameStart, RealClock::now());
      if (spent < period) {
        // Sleeps only for what is left: at 60 Hz a frame that took 5 ms waits about 11.7 ms.
        std::this_thread::sleep_for(std::chrono::duration<double>(period - spent));
      }
    }
    // One reading ends this frame and starts the next, so the sleep is included and no time is
    // lost between them.
    const RealClock::time_point now = RealClock::now();
    elapsed = SecondsBetween(frameStart, now);
    frameStart = now;
  }
  if (settings_.screenshotPath) host_->SaveScreenshot(*settings_.screenshotPath);
}

std::unique_ptr<Window> WindowLoop::Close() {
  std::unique_ptr<Window> window = host_->ReleaseWindow();
  host_.reset();
  return window;
}

}  // namespace meteors
