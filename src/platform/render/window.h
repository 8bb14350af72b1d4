#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/math/vec2.h"

struct SDL_Window;
struct SDL_Renderer;

namespace meteors {

// The game's window: resizable, portrait by default, or the whole screen of a phone, with an SDL
// renderer that waits for the display's refresh when the driver allows it. Opening one starts SDL's
// events and video; they are stopped again when the last window closes. Unless the user says
// otherwise, a software GL rasterizer draws on two threads (see window.cpp).
class Window {
 public:
  struct Options {
    int width = 540;
    int height = 960;
    std::string title = "Meteors";
    // Unset: the whole screen when the display calls for it (DisplayShape).
    std::optional<bool> fullscreen;
  };

  // Sets what the window's libraries read from the environment (the rasterizer's threads),
  // unless the user set it. Call it before the process starts other threads: setting a
  // variable while another thread reads one is a data race. A window calls it too.
  static void PrepareEnvironment();

  // Throws std::runtime_error with SDL's reason when no window can be opened (no display).
  // `opened`, when given, runs once the window is open and before its renderer is made
  // (which takes a while), with the window's size in pixels; what it throws closes the
  // window and comes out of here.
  explicit Window(const Options& options,
                  const std::function<void(int pixelWidth, int pixelHeight)>& opened = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* Sdl() const { return window_; }
  SDL_Renderer* SdlRenderer() const { return renderer_; }
  unsigned Id() const;

  // The drawable area in pixels (larger than the window's size on high-density screens).
  int PixelWidth() const;
  int PixelHeight() const;
  // Pixels per window coordinate: mouse positions come in window coordinates.
  Vec2 PixelsPerPoint() const;
  // Frames per second of the display the window is on (60 when the display does not say).
  double RefreshRate() const;
  bool WaitsForRefresh() const { return vsync_; }

 private:
  static void StopVideo();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool vsync_ = false;
};

}  // namespace meteors
