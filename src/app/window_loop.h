#pragma once

#include <optional>
#include <string>

#include "app/run_limit.h"
#include "platform/input/sdl_input_events.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

union SDL_Event;

namespace meteors {

class Engine;
class FrameRunner;

// The real-time loop of a windowed run. Each pass: SDL's events (input, resizes, focus,
// quit), one engine frame of the real time since the last one, drawing, presenting. It
// ends when the window is closed or at the run limit; --screenshot then writes the last
// frame.
//
// Decisions kept here:
//  - The window opens at construction, so the engine's screen has the window's pixel size
//    before the first scene is created (a camera may size itself from the screen height
//    when it is created). Resizing the window resizes the engine's screen between frames.
//  - A frame is given the real time since the previous one (the engine caps long ones);
//    the first frame one refresh period. Without vsync the loop sleeps to the display's
//    refresh rate rather than spinning.
//  - Focus: losing and regaining the window's keyboard focus are OnFocusChanged(false /
//    true). Pause: minimizing the window, or the system sending the app to the background,
//    is OnPauseChanged(true); restoring it or coming back to the foreground is
//    OnPauseChanged(false). Only changes are told: the game starts focused and not
//    paused, so the focus SDL reports when the window first shows is not delivered.
//    They are delivered between frames, before the next frame's input is read.
class WindowLoop {
 public:
  struct Settings {
    RunLimit limit{std::nullopt, std::nullopt};
    int width = Window::Options{}.width;
    int height = Window::Options{}.height;
    std::optional<std::string> screenshotPath;
  };

  // Throws std::runtime_error with SDL's reason when no window can be opened.
  WindowLoop(Engine& engine, Settings settings);
  ~WindowLoop();
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;

  // Throws std::runtime_error when the screenshot cannot be written.
  void Run(FrameRunner& frames);

 private:
  // False when the run should end.
  bool HandleEvents();
  void HandleWindowEvent(const SDL_Event& event);
  void SetFocus(bool hasFocus);
  void SetPaused(bool paused);
  void FollowWindowSize();
  void Draw();

  Engine& engine_;
  Settings settings_;
  Window window_;
  Renderer renderer_;
  SdlInputEvents input_;
  bool hasFocus_ = true;
  bool paused_ = false;
};

}  // namespace meteors
