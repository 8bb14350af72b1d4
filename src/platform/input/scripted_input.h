#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/input/input_source.h"
#include "platform/input/touch.h"
#include "platform/math/vec2.h"

namespace meteors {

// Input played from a JSON Lines file (`--input FILE`), one report per line:
//   {"t": 0.5, "touch": 0, "phase": "began", "x": 270, "y": 300}
//   {"t": 1.0, "key": "back"}
// `t` is in seconds of unscaled time; a line is applied in the first frame whose unscaled
// time reaches it (within a microsecond, so that sums of frame times do not make a line
// late). x and y are screen pixels from the top-left corner with y downwards. "moved" at
// the same point, and "stationary", change nothing: a finger that is down and does not
// move shows Stationary by itself. Blank lines are skipped.
//
// The whole file is checked when it is read: bad JSON, unknown keys, a time that goes
// backwards or lies outside 0 to 86400 s (a day), a coordinate farther than 1e6 pixels, a
// phase that does not fit the finger (moving a finger that is not down, beginning one that
// is) each stop with a DataError "FILE:LINE: reason". A file that cannot be read (a folder)
// stops with "FILE: cannot read the input script: reason".
class ScriptedInput : public InputSource {
 public:
  static std::unique_ptr<ScriptedInput> Load(const std::string& file);
  static std::unique_ptr<ScriptedInput> Parse(const std::string& text, const std::string& file);

  void Feed(Input& input, double unscaledTime) override;
  bool Finished() const { return next_ == lines_.size(); }

 private:
  struct Line {
    double time = 0;
    bool backKey = false;
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 point;  // y downwards
  };

  std::vector<Line> lines_;
  std::size_t next_ = 0;
};

}  // namespace meteors
