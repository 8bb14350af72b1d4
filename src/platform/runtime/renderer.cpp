/*
 * Turns a world into SDL draws: DrawFrame collects the sprites, Prepare makes each a SpriteDraw or
 * drops it, the backdrop takes the front of that list, and the rest are issued in order before the
 * UI and the overlay. SavePng reads back the pixels the SDL renderer holds, so it belongs after
 * DrawFrame and before presenting. SaveOffscreenPng runs the same two steps on a canvas of its
 * own.
 */
#include "platform/runtime/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/render/camera.h"
#include "platform/render/image_library.h"
#include "platform/render/offscreen_canvas.h"
#include "platform/render/sprite_draw_list.h"
#include "platform/render/sprite_quad.h"
#include "platform/render/sprite_renderer.h"

namespace meteors {

namespace {

// Clamps before scaling, so a colour outside 0 to 1 cannot wrap around in the byte: 1.5 gives 255,
// and 0.5 gives 127.5, rounded to 128.
Uint8 Channel(float value) {
  return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

// What went wrong, or nothing. The file is ours, not SDL's, so that the errors of its last
// writes and of its close (a full disk) are seen: SDL_image does not report them.
std::string WritePng(const ImageLibrary& image, SDL_Surface& surface, const std::string& file) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return std::strerror(errno);
  // SDL_FALSE leaves the file open when the stream closes, so that the fclose below is ours and
  // its result can be read.
  SDL_RWops* stream = SDL_RWFromFP(out, SDL_FALSE);
  std::string problem;
  if (!stream || image.SavePNG_RW(&surface, stream, 0) != 0) problem = SDL_GetError();
  if (stream) SDL_RWclose(stream);
  // The first problem found is the one reported; later checks only fill an empty one. The file is
  // closed in either case.
  if (problem.empty() && std::ferror(out)) problem = std::strerror(errno);
  if (std::fclose(out) != 0 && problem.empty()) problem = std::strerror(errno);
  return problem;
}

// Quads smaller than this along both sides would round to no pixel at all.
constexpr float kSmallestVisibleSide = 0.5f;

}  // namespace

Renderer::Renderer(SDL_Renderer& sdl) : sdl_(sdl), textures_(&sdl) {
  SDL_SetRenderDrawBlendMode(&sdl_, SDL_BLENDMODE_BLEND);
}

int Renderer::PixelWidth() const {
  int width = 0, height = 0;
  // On failure the sizes stay 0, and the result is then 1, so callers never get an empty screen.
  SDL_GetRendererOutputSize(&sdl_, &width, &height);
  return std::max(width, 1);
}

int Renderer::PixelHeight() const {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(&sdl_, &width, &height);
  return std::max(height, 1);
}

void Renderer::DrawFrame(const World& world) {
  const int width = PixelWidth();
  const int height = PixelHeight();
  const Camera* camera = Camera::Main(world);
  const Color clear = camera ? camera->backgroundColor : Camera::kNoCameraColor;
  draws_.clear();
  if (camera) {
    // The output decides the pixels; the window host keeps the engine's screen equal to it.
    CameraView view = camera->View();
    view.screenWidth = width;
    view.screenHeight = height;
    SpriteDrawList::Collect(world, drawList_);
    for (const SpriteRenderer* sprite : drawList_) {
      if (const std::optional<SpriteDraw> draw = Prepare(*sprite, view)) draws_.push_back(*draw);
    }
  }
  // The result is the index of the first draw the backdrop did not cover. With 10 draws and a
  // result of 6, draws 6 to 9 are issued below.
  const std::size_t fromBackdrop =
      backdrop_.Draw({Channel(clear.r), Channel(clear.g), Channel(clear.b)}, draws_, width, height);
  spritePixelsDrawn_ = 0;
  for (std::size_t i = fromBackdrop; i < draws_.size(); ++i) {
    draws_[i].Issue(sdl_);
    spritePixelsDrawn_ += draws_[i].PixelsOn(width, height);
  }
  // Counts the whole list, the sprites shown through the backdrop included, unlike the pixel count
  // above.
  spritesDrawn_ = draws_.size();
  ui_.Draw(world, width, height);
  if (overlay_) overlay_(sdl_);
}

// The tests on colour, size and position come before the texture lookups, so a sprite they drop
// asks for no texture.
std::optional<SpriteDraw> Renderer::Prepare(const SpriteRenderer& sprite, const CameraView& view) {
  if (sprite.color.a <= 0 || sprite.pixelsPerUnit <= 0) return std::nullopt;
  const std::optional<Vec2> pictureSize = textures_.PictureSize(sprite.sprite);
  if (!pictureSize) return std::nullopt;
  const SpriteQuad quad = SpriteQuad::Place(sprite, *pictureSize, view);
  // Both sides must be small: a 0.4 x 0.4 quad is dropped, while a thin 0.4 x 20 line goes on.
  if (quad.size.x < kSmallestVisibleSide && quad.size.y < kSmallestVisibleSide) {
    return std::nullopt;
  }
  // Whatever the rotation, the quad stays inside the circle around its half-diagonal.
  const float halfDiagonal = 0.5f * std::hypot(quad.size.x, quad.size.y);
  // A 30 x 40 quad has a half-diagonal of 25, so with its centre at x = -26 it ends at -1 and is
  // dropped. The test may keep a quad whose corners just miss the screen, but never drops one that
  // reaches it.
  if (quad.center.x + halfDiagonal < 0 || quad.center.x - halfDiagonal > view.screenWidth ||
      quad.center.y + halfDiagonal < 0 || quad.center.y - halfDiagonal > view.screenHeight) {
    return std::nullopt;
  }
  SpriteDraw draw;
  // A part comes with its own place and size in the output, so the quad's rotation and flips are
  // not set for it. Without a part, the whole picture is drawn on the quad.
  if (const std::optional<TextureCache::Part> part =
          textures_.ShownPart(sprite.sprite, quad, view.screenWidth, view.screenHeight)) {
    if (!part->texture) return std::nullopt;
    draw.texture = part->texture;
    draw.x = static_cast<float>(part->x);
    draw.y = static_cast<float>(part->y);
    draw.width = static_cast<float>(part->width);
    draw.height = static_cast<float>(part->height);
    draw.opaque = part->opaque;
  } else {
    // The longer side sets the size asked for.
    draw.texture = textures_.Get(sprite.sprite, std::max(quad.size.x, quad.size.y));
    if (!draw.texture) return std::nullopt;
    draw.x = quad.center.x - quad.size.x / 2;
    draw.y = quad.center.y - quad.size.y / 2;
    draw.width = quad.size.x;
    draw.height = quad.size.y;
    draw.clockwiseDegrees = quad.clockwiseDegrees;
    draw.flipHorizontal = quad.flipHorizontal;
    draw.flipVertical = quad.flipVertical;
  }
  draw.red = Channel(sprite.color.r);
  draw.green = Channel(sprite.color.g);
  draw.blue = Channel(sprite.color.b);
  draw.alpha = Channel(sprite.color.a);
  return draw;
}

void Renderer::SavePng(const std::string& file) {
  const int width = PixelWidth();
  const int height = PixelHeight();
  const ImageLibrary& image = ImageLibrary::Shared();
  if (!image.IsLoaded()) {
    throw std::runtime_error("cannot write the screenshot " + file +
                             ": SDL_image cannot be loaded (" + image.Error() + ")");
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  std::string problem;
  // A surface that could not be made skips the read, and SDL_GetError then tells why;
  // SDL_FreeSurface accepts null, so both paths share the clean-up below.
  if (!surface || SDL_RenderReadPixels(&sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                       surface->pitch) != 0) {
    problem = SDL_GetError();
  } else {
    problem = WritePng(image, *surface, file);
  }
  SDL_FreeSurface(surface);
  if (!problem.empty()) {
    throw std::runtime_error("cannot write the screenshot " + file + ": " + problem);
  }
}

void Renderer::SaveOffscreenPng(const World& world, int width, int height,
                                const std::string& file) {
  // Declared before the renderer so that it is destroyed after it: the renderer draws with the
  // canvas's SDL renderer to its end.
  OffscreenCanvas canvas(width, height);
  Renderer renderer(canvas.SdlRenderer());
  renderer.DrawFrame(world);
  renderer.SavePng(file);
}

}  // namespace meteors
