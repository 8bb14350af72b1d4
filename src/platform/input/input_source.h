#pragma once

namespace meteors {

class Input;

// Something that produces input by itself as time passes (a script, a bot). Sources are
// asked for their input at the start of each frame, before the frame's list is built.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // `unscaledTime` is the unscaled time the frame that is beginning will have.
  virtual void Feed(Input& input, double unscaledTime) = 0;
};

}  // namespace meteors
