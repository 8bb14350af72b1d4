#include "platform/render/window.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/render/display_shape.h"
#include "platform/render/gl_driver_preload.h"

namespace meteors {

namespace {

constexpr double kFallbackRefreshRate = 60;

// Without a GPU, Mesa's software rasterizer (llvmpipe) wakes one thread per core for every
// batch it draws; for the game's few full-screen layers that waking costs about as much as
// the drawing (0.49 against 0.36 cores for a level on 15 cores). Two threads keep the
// drawing off the game's thread at that lower cost. The variable is llvmpipe's own, read
// when GL starts, so it changes nothing for a GPU; a value the user set is kept.
constexpr const char* kSoftwareRasterizerThreads = "LP_NUM_THREADS";
constexpr const char* kSoftwareRasterizerThreadCount = "2";

std::runtime_error SdlFailure(const std::string& what) {
  return std::runtime_error(what + ": " + SDL_GetError());
}

struct Placement {
  SDL_Rect area;
  bool fullscreen = false;
};

// The window opens centred on the first display, or over the whole of it, sized as the
// display too for a window manager that leaves the fullscreen request aside (or for none).
Placement PlaceWindow(const Window::Options& options) {
  Placement placement{
      {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height}};
  SDL_Rect display;
  const bool known = SDL_GetDisplayBounds(0, &display) == 0;
  placement.fullscreen = options.fullscreen.value_or(
      known && DisplayShape{display.w, display.h}.WantsFullscreen(options.width, options.height));
  if (placement.fullscreen && known) placement.area = display;
  return placement;
}

}  // namespace

void Window::PrepareEnvironment() {
  setenv(kSoftwareRasterizerThreads, kSoftwareRasterizerThreadCount, 0);
}

Window::Window(const Options& options,
               const std::function<void(int pixelWidth, int pixelHeight)>& opened) {
  PrepareEnvironment();
  // SDL's events open the D-Bus library, and a library opens only once the one being loaded
  // is: started before the preload, they leave video's start to run beside it, not after it.
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) throw SdlFailure("cannot start SDL's events");
  // Loads what the renderer will load while video starts; the renderer waits for it if need be.
  const GlDriverPreload preload;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    const std::runtime_error failure = SdlFailure("cannot start video");
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    throw failure;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  const Placement placement = PlaceWindow(options);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
  if (placement.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const SDL_Rect& area = placement.area;
  window_ = SDL_CreateWindow(options.title.c_str(), area.x, area.y, area.w, area.h, flags);
  if (!window_) {
    const std::runtime_error failure = SdlFailure("cannot open a window");
    StopVideo();
    throw failure;
  }
  if (opened) {
    int pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSizeInPixels(window_, &pixelWidth, &pixelHeight);
    try {
      opened(pixelWidth, pixelHeight);
    } catch (...) {
      SDL_DestroyWindow(window_);
      StopVideo();
      throw;
    }
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    const std::runtime_error failure = SdlFailure("cannot draw in the window");
    SDL_DestroyWindow(window_);
    StopVideo();
    throw failure;
  }
  SDL_RendererInfo info;
  vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
}

Window::~Window() {
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  StopVideo();
}

// Video holds events too; the window's own start of events is let go apart.
void Window::StopVideo() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

unsigned Window::Id() const { return SDL_GetWindowID(window_); }

int Window::PixelWidth() const {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  return width;
}

int Window::PixelHeight() const {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  return height;
}

Vec2 Window::PixelsPerPoint() const {
  int pointsWide = 0, pointsHigh = 0;
  SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
  if (pointsWide <= 0 || pointsHigh <= 0) return {1, 1};
  return {static_cast<float>(PixelWidth()) / pointsWide,
          static_cast<float>(PixelHeight()) / pointsHigh};
}

double Window::RefreshRate() const {
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) {
    return mode.refresh_rate;
  }
  return kFallbackRefreshRate;
}

}  // namespace meteors
