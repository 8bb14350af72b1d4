#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/render/window.h"
#include "platform/runtime/renderer.h"

namespace meteors::testing {

// The renderer's whole output, 0xAARRGGBB from the top-left, read back as a screenshot is.
inline std::vector<std::uint32_t> Pixels(SDL_Renderer& sdl) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(&sdl, &width, &height);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  EXPECT_EQ(SDL_RenderReadPixels(&sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4),
            0)
      << SDL_GetError();
  return pixels;
}

// How many pixels differ, so that a failure says how far apart the pictures are.
inline std::size_t Differences(const std::vector<std::uint32_t>& a,
                               const std::vector<std::uint32_t>& b) {
  if (a.size() != b.size()) return std::max(a.size(), b.size());
  std::size_t count = 0;
  for (std::size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
  return count;
}

// What a renderer that has drawn every earlier frame shows, against what a renderer drawing
// this frame as its first shows: the same pixels, or a picture it keeps changed the frame.
inline std::size_t DifferencesFromFirstDrawing(SDL_Renderer& sdl, Renderer& running,
                                               const World& world) {
  running.DrawFrame(world);
  const std::vector<std::uint32_t> shown = Pixels(sdl);
  Renderer fresh(sdl);
  fresh.DrawFrame(world);
  return Differences(shown, Pixels(sdl));
}

// The windowed game draws with OpenGL, which without a GPU is Mesa's software rasterizer.
// SDL's offscreen video driver gives that renderer without a display. Opens it in
// `window`, or leaves that empty and says what was missing.
inline std::string OpenGlWindow(std::optional<Window>& window, int width, int height) {
  std::string whyNot;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  try {
    window.emplace(Window::Options{width, height, "gl test", false});
  } catch (const std::runtime_error& error) {
    whyNot = std::string("no GL window: ") + error.what();
  }
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!window) return whyNot;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(window->SdlRenderer(), &info) != 0 ||
      std::string(info.name) != "opengl") {
    whyNot = std::string("renderer ") + info.name;
    window.reset();
  }
  return whyNot;
}

}  // namespace meteors::testing
