#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/sprite_draw.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace meteors {

// The back of the frame that stays the same from one frame to the next (the sky, the
// skyline, the ground base: whatever does not move), composed once into one opaque
// picture of the output's size and then copied without blending, in place of clearing
// the output and drawing those sprites again. On a core without a GPU this is most of a
// frame's pixel work.
//
// Decisions kept here:
//  - Nothing says in advance what is static: the leading draws of the frame's back-to-front
//    list that have stayed equal for kSettleFrames frames form the picture, over the clear
//    colour. A change among them (a sprite moved, added or removed, another tint or
//    texture), in the clear colour or in the output size drops the picture, and what is
//    still settled is composed again.
//  - The picture is drawn with the same calls as drawing on the output, on a target of
//    the same size, so the pixels on screen stay the same.
//  - A renderer without render targets, or one that cannot make one, never composes: it
//    clears and draws every frame.
class StaticBackdrop {
 public:
  static constexpr int kSettleFrames = 10;

  struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
  };

  explicit StaticBackdrop(SDL_Renderer& renderer);
  ~StaticBackdrop();
  StaticBackdrop(const StaticBackdrop&) = delete;
  StaticBackdrop& operator=(const StaticBackdrop&) = delete;

  // Fills the `width` x `height` output with `clear` and the leading draws the picture
  // holds; returns how many of `draws` that is: the caller draws the rest over it.
  std::size_t Draw(Rgb clear, std::span<const SpriteDraw> draws, int width, int height);

  // How many draws the picture holds, and how many times one was composed.
  std::size_t Held() const { return held_.size(); }
  std::size_t Compositions() const { return compositions_; }

 private:
  struct Screen {
    Rgb clear;
    int width = 0;
    int height = 0;
    bool operator==(const Screen&) const = default;
  };

  void Follow(const Screen& screen, std::span<const SpriteDraw> draws);
  bool Holds(const Screen& screen, std::span<const SpriteDraw> draws) const;
  std::size_t Settled() const;
  void Compose(const Screen& screen, std::span<const SpriteDraw> draws);
  void Clear(Rgb clear);

  SDL_Renderer& renderer_;
  const std::uint32_t pictureFormat_;
  bool composes_;
  SDL_Texture* picture_ = nullptr;
  Screen pictureScreen_;
  std::vector<SpriteDraw> held_;
  Screen lastScreen_;
  std::vector<SpriteDraw> last_;
  std::vector<int> unchangedFrames_;
  std::size_t compositions_ = 0;
};

}  // namespace meteors
