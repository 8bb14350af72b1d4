#pragma once

#include <memory>
#include <string>

#include "platform/input/sdl_input_events.h"
#include "platform/render/picture_disk_cache.h"
#include "platform/render/window.h"
#include "platform/runtime/frame_host.h"
#include "platform/runtime/renderer.h"

union SDL_Event;

namespace meteors {

class Engine;

// The window a windowed run shows the engine's frames in: first in each frame SDL's
// events reach the engine (input, window size, focus, pause), last the world is drawn
// and presented.
//
// Decisions kept here:
//  - The window opens at construction, so the engine's screen has the window's pixel size
//    before the first scene is created (a camera may size itself from the screen height
//    when it is created). Resizing the window resizes the engine's screen.
//  - Focus: losing and regaining the window's keyboard focus are OnFocusChanged(false /
//    true). Pause: minimizing the window, or the system sending the app to the background,
//    is OnPauseChanged(true); restoring it or coming back to the foreground is
//    OnPauseChanged(false). Only changes are told: the game starts focused and not
//    paused, so the focus SDL reports when the window first shows is not delivered.
//    Both come with the frame's events, before the frame's input is read.
//  - Closing the window, or the system ending the app, closes the host.
//  - Pictures are kept rasterized in a cache folder between runs, and those of the first
//    frame are rasterized together before it is drawn; their list is kept for the next
//    start-up to read them ahead.
class WindowHost : public FrameHost {
 public:
  // Shows the engine's frames in `window`, opened beforehand (other start-up work may go
  // on while it opens), with its pictures kept in `pictures`.
  WindowHost(Engine& engine, std::unique_ptr<Window> window,
             std::shared_ptr<const PictureDiskCache> pictures);
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  bool HandleEvents() override;
  void Present() override;

  // Frames per second of the display the window is on.
  double RefreshRate() const { return window_->RefreshRate(); }
  // True when presenting waits for the display's refresh, which then paces the frames.
  bool WaitsForRefresh() const { return window_->WaitsForRefresh(); }
  // Gives back the window, still open, so that it can close while other work goes on. The
  // host draws no more: its end lets go of the engine and of what it drew with.
  std::unique_ptr<Window> ReleaseWindow() { return std::move(window_); }

  // What was presented is gone from the back buffer: this draws the last frame again and
  // writes it as a PNG. Throws std::runtime_error when the file cannot be written.
  void SaveScreenshot(const std::string& file);

 private:
  void HandleWindowEvent(const SDL_Event& event);
  void SetFocus(bool hasFocus);
  void SetPaused(bool paused);
  void FollowWindowSize();

  Engine& engine_;
  std::unique_ptr<Window> window_;
  std::shared_ptr<const PictureDiskCache> pictures_;
  Renderer renderer_;
  SdlInputEvents input_;
  bool hasFocus_ = true;
  bool paused_ = false;
  bool presented_ = false;
};

}  // namespace meteors
