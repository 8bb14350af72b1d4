#pragma once

#include <cstdint>

struct SDL_Renderer;
struct SDL_Texture;

namespace meteors {

// One textured quad as the renderer hands it to SDL: the texture, where it lands in
// output pixels (origin top-left, y down), its clockwise turn and mirroring, and the tint.
// Two equal draws put the same pixels on the same place.
struct SpriteDraw {
  SDL_Texture* texture = nullptr;
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  float clockwiseDegrees = 0;
  bool flipHorizontal = false;
  bool flipVertical = false;
  std::uint8_t red = 255;
  std::uint8_t green = 255;
  std::uint8_t blue = 255;
  std::uint8_t alpha = 255;
  // The texture covers the quad pixel for pixel and hides what is under it: at full alpha it
  // is copied without blending.
  bool opaque = false;

  bool operator==(const SpriteDraw&) const = default;

  void Issue(SDL_Renderer& renderer) const;
  // The pixels of a `screenWidth` x `screenHeight` output that the draw's rectangle covers
  // before any turn (a turn keeps the area; a turned quad on the edge is counted roughly).
  double PixelsOn(int screenWidth, int screenHeight) const;
};

}  // namespace meteors
