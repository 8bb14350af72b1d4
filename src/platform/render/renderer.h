#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/render/texture_cache.h"
#include "platform/ui/ui_painter.h"

struct SDL_Renderer;

namespace meteors {

struct CameraView;
class SpriteRenderer;
class World;

// Draws a world with an SDL renderer (a window's, or an offscreen canvas's): the main
// camera's background colour, the scene's sprites back to front, the UI canvases over them,
// then the overlay on top. The renderer's output size is the screen the camera and the UI
// look at.
class Renderer {
 public:
  // Draws on top of everything, in output pixels.
  using Overlay = std::function<void(SDL_Renderer&)>;

  explicit Renderer(SDL_Renderer& sdl);

  void DrawFrame(const World& world);
  // Writes what the last DrawFrame drew (before it is presented) as a PNG; throws
  // std::runtime_error naming the file when it cannot.
  void SavePng(const std::string& file);
  // Draws the world once off screen, at the engine's screen size, and writes it as a PNG:
  // the screenshot of a run without a window.
  static void SaveOffscreenPng(const World& world, int width, int height, const std::string& file);

  void SetOverlay(Overlay overlay) { overlay_ = std::move(overlay); }
  TextureCache& Textures() { return textures_; }
  std::size_t SpritesDrawn() const { return spritesDrawn_; }
  int PixelWidth() const;
  int PixelHeight() const;

 private:
  void DrawSprite(const SpriteRenderer& sprite, const CameraView& view);

  SDL_Renderer& sdl_;
  TextureCache textures_;
  UiPainter ui_{sdl_, textures_};
  Overlay overlay_;
  std::vector<const SpriteRenderer*> drawList_;
  std::size_t spritesDrawn_ = 0;
};

}  // namespace meteors
