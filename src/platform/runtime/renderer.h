#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/sprite_draw.h"
#include "platform/render/static_backdrop.h"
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
// look at. The sprites at the back that stay put come from one picture (StaticBackdrop).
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
  // The sprites the last frame showed, and the pixels of those drawn one by one rather
  // than copied with the backdrop: the frame's blending work.
  std::size_t SpritesDrawn() const { return spritesDrawn_; }
  double SpritePixelsDrawn() const { return spritePixelsDrawn_; }
  const StaticBackdrop& Backdrop() const { return backdrop_; }
  const UiPainter& Ui() const { return ui_; }
  int PixelWidth() const;
  int PixelHeight() const;

 private:
  // Nothing for a sprite that would show no pixel.
  std::optional<SpriteDraw> Prepare(const SpriteRenderer& sprite, const CameraView& view);

  SDL_Renderer& sdl_;
  TextureCache textures_;
  UiPainter ui_{sdl_, textures_};
  StaticBackdrop backdrop_{sdl_};
  Overlay overlay_;
  std::vector<const SpriteRenderer*> drawList_;
  std::vector<SpriteDraw> draws_;
  std::size_t spritesDrawn_ = 0;
  double spritePixelsDrawn_ = 0;
};

}  // namespace meteors
