/*
 * Each Draw call runs the same steps in order: Follow counts how long the draws have stayed equal,
 * Holds tests whether the picture still matches, Settled measures the leading run old enough to
 * keep, and Compose renders that run when it is longer than the one held. The picture is then
 * copied, or the output is just cleared. held_ decides which: while it is empty the picture is not
 * used, even if the texture still exists.
 */
#include "platform/render/static_backdrop.h"

#include <SDL.h>

#include <algorithm>

namespace meteors {

namespace {

// The picture is opaque: without alpha, GL (software GL above all) copies it a quarter
// faster. SDL's own blitters round blending onto a surface without alpha differently, so
// the software renderer keeps it.
std::uint32_t PictureFormat(SDL_Renderer& renderer) {
  SDL_RendererInfo info;
  // A failed query counts as software, which picks the format with alpha.
  const bool software =
      SDL_GetRendererInfo(&renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE);
  return software ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
}

}  // namespace

StaticBackdrop::StaticBackdrop(SDL_Renderer& renderer)
    : renderer_(renderer),
      pictureFormat_(PictureFormat(renderer)),
      composes_(SDL_RenderTargetSupported(&renderer) == SDL_TRUE) {}

StaticBackdrop::~StaticBackdrop() {
  if (picture_) SDL_DestroyTexture(picture_);
}

std::size_t StaticBackdrop::Draw(Rgb clear, std::span<const SpriteDraw> draws, int width,
                                 int height) {
  const Screen screen{clear, width, height};
  Follow(screen, draws);
  // An outdated picture is dropped before the settled count is compared with held_, so a shorter
  // run can be composed in this same frame.
  if (!Holds(screen, draws)) held_.clear();
  const std::size_t settled = Settled();
  if (composes_ && settled > held_.size()) Compose(screen, draws.first(settled));
  if (held_.empty()) {
    Clear(clear);
    return 0;
  }
  SDL_RenderCopy(&renderer_, picture_, nullptr, nullptr);
  return held_.size();
}

// The first difference resets that draw and those after it, so the counts never rise along the
// list. A draw that is new in frame 1 has count 0 and reaches 10 in frame 11.
void StaticBackdrop::Follow(const Screen& screen, std::span<const SpriteDraw> draws) {
  std::size_t same = 0;
  if (screen == lastScreen_) {
    while (same < draws.size() && same < last_.size() && draws[same] == last_[same]) ++same;
  }
  unchangedFrames_.resize(draws.size());
  for (std::size_t i = 0; i < draws.size(); ++i) {
    unchangedFrames_[i] = i < same ? unchangedFrames_[i] + 1 : 0;
  }
  last_.assign(draws.begin(), draws.end());
  lastScreen_ = screen;
}

bool StaticBackdrop::Holds(const Screen& screen, std::span<const SpriteDraw> draws) const {
  return !held_.empty() && screen == pictureScreen_ && draws.size() >= held_.size() &&
         std::equal(held_.begin(), held_.end(), draws.begin());
}

std::size_t StaticBackdrop::Settled() const {
  std::size_t settled = 0;
  while (settled < unchangedFrames_.size() && unchangedFrames_[settled] >= kSettleFrames) {
    ++settled;
  }
  return settled;
}

void StaticBackdrop::Compose(const Screen& screen, std::span<const SpriteDraw> draws) {
  // Emptied first, so that an early return leaves Draw to clear the output and report nothing
  // held.
  held_.clear();
  if (!picture_ || pictureScreen_.width != screen.width || pictureScreen_.height != screen.height) {
    if (picture_) SDL_DestroyTexture(picture_);
    picture_ = SDL_CreateTexture(&renderer_, pictureFormat_, SDL_TEXTUREACCESS_TARGET, screen.width,
                                 screen.height);
    if (!picture_) {
      composes_ = false;
      return;
    }
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
  }
  // The caller may itself be drawing into a texture, so the target found here is put back
  // afterwards, not the default one.
  SDL_Texture* const output = SDL_GetRenderTarget(&renderer_);
  if (SDL_SetRenderTarget(&renderer_, picture_) != 0) {
    composes_ = false;
    return;
  }
  Clear(screen.clear);
  for (const SpriteDraw& draw : draws) draw.Issue(renderer_);
  SDL_SetRenderTarget(&renderer_, output);
  pictureScreen_ = screen;
  held_.assign(draws.begin(), draws.end());
  ++compositions_;
}

void StaticBackdrop::Clear(Rgb clear) {
  SDL_SetRenderDrawColor(&renderer_, clear.red, clear.green, clear.blue, 255);
  SDL_RenderClear(&renderer_);
}

}  // namespace meteors
