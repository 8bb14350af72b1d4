#include "app/window_loop.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "app/frame_runner.h"
#include "platform/runtime/engine.h"

namespace meteors {

namespace {

Window::Options WindowOptions(const WindowLoop::Settings& settings) {
  Window::Options options;
  options.width = settings.width;
  options.height = settings.height;
  return options;
}

double Seconds(Uint64 ticks) {
  return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

WindowLoop::WindowLoop(Engine& engine, Settings settings)
    : engine_(engine),
      settings_(std::move(settings)),
      window_(WindowOptions(settings_)),
      renderer_(*window_.SdlRenderer()) {
  FollowWindowSize();
  // Scene loads decode the next scene's pictures ahead, into the textures drawing uses.
  engine_.GetSceneLoader().SetTextureCache(&renderer_.Textures());
}

WindowLoop::~WindowLoop() { engine_.GetSceneLoader().SetTextureCache(nullptr); }

void WindowLoop::Run(FrameRunner& frames) {
  const double period = 1.0 / window_.RefreshRate();
  long framesRun = 0;
  double unscaledSeconds = 0;
  double elapsed = period;
  Uint64 frameStart = SDL_GetPerformanceCounter();
  while (!frames.QuitRequested() && !settings_.limit.Reached(framesRun, unscaledSeconds) &&
         HandleEvents()) {
    frames.Run(elapsed);
    Draw();
    SDL_RenderPresent(window_.SdlRenderer());
    ++framesRun;
    unscaledSeconds += elapsed;

    if (!window_.WaitsForRefresh()) {
      const double spent = Seconds(SDL_GetPerformanceCounter() - frameStart);
      if (spent < period) SDL_Delay(static_cast<Uint32>((period - spent) * 1000));
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    elapsed = Seconds(now - frameStart);
    frameStart = now;
  }
  if (settings_.screenshotPath) {
    // What was presented is gone from the back buffer: draw the last frame again.
    Draw();
    renderer_.SavePng(*settings_.screenshotPath);
  }
}

bool WindowLoop::HandleEvents() {
  bool running = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    input_.Handle(event, engine_.GetInput());
    switch (event.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        running = false;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(false);
        break;
      case SDL_WINDOWEVENT:
        if (event.window.windowID == window_.Id()) HandleWindowEvent(event);
        break;
      default:
        break;
    }
  }
  return running;
}

void WindowLoop::HandleWindowEvent(const SDL_Event& event) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      FollowWindowSize();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      SetFocus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      SetFocus(false);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      SetPaused(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      SetPaused(false);
      break;
    default:
      break;
  }
}

void WindowLoop::SetFocus(bool hasFocus) {
  if (hasFocus == hasFocus_) return;
  hasFocus_ = hasFocus;
  engine_.GetWorld().BroadcastFocus(hasFocus);
}

void WindowLoop::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  engine_.GetWorld().BroadcastPause(paused);
}

void WindowLoop::FollowWindowSize() {
  engine_.GetScreen().Resize(window_.PixelWidth(), window_.PixelHeight());
  input_.SetWindowMetrics(
      {static_cast<float>(window_.PixelWidth()), static_cast<float>(window_.PixelHeight())},
      window_.PixelsPerPoint());
}

void WindowLoop::Draw() { renderer_.DrawFrame(engine_.GetWorld()); }

}  // namespace meteors
