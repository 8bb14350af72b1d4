/*
 * Connects an SDL window to the engine: HandleEvents drains SDL's queue into input, focus, pause
 * and size changes, and Present draws the world and shows it. The window's pixel size is copied to
 * the engine's screen and the input's metrics together, so that both agree. Once ReleaseWindow has
 * been called window_ is null, and neither events nor drawing may follow.
 */
#include "platform/runtime/window_host.h"

#include <SDL.h>

#include "platform/runtime/engine.h"

namespace meteors {

WindowHost::WindowHost(Engine& engine, std::unique_ptr<Window> window,
                       std::shared_ptr<const PictureDiskCache> pictures)
    : engine_(engine),
      window_(std::move(window)),
      pictures_(std::move(pictures)),
      renderer_(*window_->SdlRenderer()) {
  FollowWindowSize();
  renderer_.Textures().SetDiskCache(pictures_);
  // Scene loads decode the next scene's pictures ahead, into the textures drawing uses.
  engine_.GetSceneLoader().SetTextureCache(&renderer_.Textures());
}

// The loader holds a plain pointer to the cache inside renderer_, which is destroyed right after
// this body.
WindowHost::~WindowHost() { engine_.GetSceneLoader().SetTextureCache(nullptr); }

bool WindowHost::HandleEvents() {
  bool open = true;
  SDL_Event event;
  // The queue is emptied even after a quit event, and every event goes to the input before the
  // switch looks at it.
  while (SDL_PollEvent(&event)) {
    input_.Handle(event, engine_.GetInput());
    switch (event.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        open = false;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(false);
        break;
      case SDL_WINDOWEVENT:
        if (event.window.windowID == window_->Id()) HandleWindowEvent(event);
        break;
      default:
        break;
    }
  }
  return open;
}

void WindowHost::HandleWindowEvent(const SDL_Event& event) {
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

void WindowHost::SetFocus(bool hasFocus) {
  if (hasFocus == hasFocus_) return;
  hasFocus_ = hasFocus;
  engine_.FocusChanged(hasFocus);
}

void WindowHost::SetPaused(bool paused) {
  // Minimizing and going to the background share this flag, so when both arrive the engine hears
  // of one pause.
  if (paused == paused_) return;
  paused_ = paused;
  engine_.PauseChanged(paused);
}

void WindowHost::FollowWindowSize() {
  engine_.GetScreen().Resize(window_->PixelWidth(), window_->PixelHeight());
  input_.SetWindowMetrics(
      {static_cast<float>(window_->PixelWidth()), static_cast<float>(window_->PixelHeight())},
      window_->PixelsPerPoint());
}

void WindowHost::Present() {
  if (!presented_) {
    // Only the first Present does this: the frame's draw is handed to the cache to prepare its
    // pictures, then the start list is kept, and the real draw follows.
    renderer_.Textures().Prepare([this] { renderer_.DrawFrame(engine_.GetWorld()); });
    if (pictures_) pictures_->KeepStartList();
    presented_ = true;
  }
  renderer_.DrawFrame(engine_.GetWorld());
  SDL_RenderPresent(window_->SdlRenderer());
}

void WindowHost::SaveScreenshot(const std::string& file) {
  renderer_.DrawFrame(engine_.GetWorld());
  renderer_.SavePng(file);
}

}  // namespace meteors
