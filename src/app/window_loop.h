#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/run_limit.h"
#include "platform/render/window.h"
#include "platform/runtime/window_host.h"

namespace meteors {

class Engine;
class FrameRunner;

// The real-time loop of a windowed run: it gives each frame the real time since the last
// one and runs it in the window, until the window is closed, the game asks to quit or the
// run limit is reached; --screenshot then writes the last frame. The window's events and
// drawing are the frame's own (WindowHost).
//
// Decisions kept here:
//  - The window is open at construction, so the scene started afterwards has its size.
//  - A frame is given the real time since the previous one (the engine caps long ones);
//    the first frame one refresh period. Without vsync the loop sleeps to the display's
//    refresh rate rather than spinning.
class WindowLoop {
 public:
  struct Settings {
    RunLimit limit{std::nullopt, std::nullopt};
    std::optional<std::string> screenshotPath;
    // Runs between frames once the first frame is on screen: work that the first frame
    // need not wait for.
    std::function<void()> betweenFrames;
  };

  // Runs the frames in `window`, opened beforehand, with its pictures kept in `pictures`.
  WindowLoop(Engine& engine, Settings settings, std::unique_ptr<Window> window,
             std::shared_ptr<const PictureDiskCache> pictures);

  // Throws std::runtime_error when the screenshot cannot be written.
  void Run(FrameRunner& frames);

  // Lets go of the engine and of the drawing, and gives back the window, still open: it may
  // close while the engine's own end runs elsewhere. The loop runs no more.
  std::unique_ptr<Window> Close();

 private:
  Settings settings_;
  std::optional<WindowHost> host_;
};

}  // namespace meteors
