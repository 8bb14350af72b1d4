#pragma once

namespace meteors {

// What a frame needs from a device with a screen: the device's events, first in the
// frame, and drawing and presenting, last. A headless run has none.
class FrameHost {
 public:
  virtual ~FrameHost() = default;

  // Hands the events since the last frame to the engine. False when the device closed
  // (the window was closed, the system ends the app): the frame then stops at once.
  virtual bool HandleEvents() = 0;
  // Draws the world, the scene and then the UI, and shows it.
  virtual void Present() = 0;
};

}  // namespace meteors
