#include "app/headless_loop.h"

#include "app/frame_runner.h"

namespace meteors {

long HeadlessLoop::Run(FrameRunner& frames) {
  long framesRun = 0;
  // The unscaled time is counted in whole frames, so that --seconds never depends on
  // how sums of 1/60 round.
  while (!frames.QuitRequested() && !limit_.Reached(framesRun, framesRun * kFrameSeconds)) {
    frames.Run(kFrameSeconds);
    ++framesRun;
  }
  return framesRun;
}

}  // namespace meteors
