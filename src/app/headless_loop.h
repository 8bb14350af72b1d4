#pragma once

#include "app/run_limit.h"

namespace meteors {

class FrameRunner;

// Frames of a fixed 1/60 s of unscaled time, as fast as the machine allows, until the run
// limit is reached or the game asks to quit. Without a limit only a quit request ends it.
class HeadlessLoop {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60;

  explicit HeadlessLoop(RunLimit limit) : limit_(limit) {}

  // Returns the number of frames run.
  long Run(FrameRunner& frames);

 private:
  RunLimit limit_;
};

}  // namespace meteors
