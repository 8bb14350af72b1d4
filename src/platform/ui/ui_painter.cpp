/*
 * Turns the laid-out UI into SDL draw calls. Draw rebuilds the layout for the given output size
 * and walks its elements in order: a run sharing one fade goes through DrawFaded, which repeats
 * the run strip by strip, and an element without a fade goes straight to DrawWithin. DrawWithin
 * sets the clip rectangle, then hands over to the image and text drawing. Rectangles stay y up
 * until the output height flips them for SDL. The clip rectangle is renderer state that outlives a
 * draw, so it is set anew for each element and cleared at the end.
 */
#include "platform/ui/ui_painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/render/texture_cache.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/outline.h"
#include "platform/ui/text.h"

namespace meteors {

namespace {

// Fades are drawn in strips of rows about this many pixels high, and in no more strips than
// this: smooth to the eye, a bounded number of draws.
constexpr float kFadeStripPixels = 2;
constexpr int kMostFadeStrips = 40;

// Clamping comes before the cast, since a value above 1 would not fit in eight bits. 0.5 becomes
// 127.5 and rounds to 128.
Uint8 Channel(float value) {
  return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The mods stay on the texture, and a cached texture may still carry those of its last use, so
// both are set before each copy.
void Tint(SDL_Texture* texture, Color color) {
  SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
  SDL_SetTextureAlphaMod(texture, Channel(color.a));
}

void ToRgba(Color color, std::uint8_t (&rgba)[4]) {
  rgba[0] = Channel(color.r);
  rgba[1] = Channel(color.g);
  rgba[2] = Channel(color.b);
  rgba[3] = Channel(color.a);
}

// The rectangle in SDL's pixels, y down from the top.
SDL_FRect ToSdl(const UiRect& rect, int height) {
  // SDL places a rectangle by its upper edge, hence Top() and not y: with a height of 600, a
  // rectangle at y 100 that is 50 high lands at 450.
  return {rect.x, static_cast<float>(height) - rect.Top(), rect.width, rect.height};
}

}  // namespace

UiPainter::UiPainter(SDL_Renderer& renderer, TextureCache& sprites)
    : renderer_(renderer), sprites_(sprites), texts_(renderer) {}

void UiPainter::Draw(const World& world, int width, int height) {
  layout_.Build(world, {static_cast<float>(width), static_cast<float>(height)},
                UiLayout::Objects::Drawn);
  const std::vector<UiElement>& elements = layout_.Elements();
  for (std::size_t i = 0; i < elements.size();) {
    // The elements of one fading list come one after another.
    std::size_t end = i + 1;
    if (const std::optional<UiFade>& fade = elements[i].fade) {
      while (end < elements.size() && elements[end].fade == fade) ++end;
      DrawFaded(std::span(elements).subspan(i, end - i), *fade, height);
    } else {
      DrawWithin(elements[i], std::nullopt, 1, height);
    }
    i = end;
  }
  // A clip left by the last element would also cut whatever is drawn with this renderer next.
  SDL_RenderSetClipRect(&renderer_, nullptr);
  texts_.EndFrame();
}

// Row by row the list's pictures thin out, each strip of rows drawn at the strip's alpha;
// whatever is behind shows through, so the fade needs no colour of its own.
void UiPainter::DrawFaded(std::span<const UiElement> list, const UiFade& fade, int height) {
  const float bottom = fade.bottom.edge;
  const float top = fade.top.edge;
  // The two limits are forced into order so that the three bands never overlap. With edges at 0
  // and 100 and whole limits at 20 and 70, the bands are 0-20, 20-70 and 70-100. When a short list
  // has its limits crossed, say 60 and 40, both become 60: the middle band vanishes and the fades
  // meet there.
  const float wholeFrom = std::min(fade.bottom.whole, top);
  const float wholeTo = std::max(fade.top.whole, wholeFrom);
  const auto strips = [&](float from, float to) {
    if (to <= from) return;
    // A band of 20 pixels gets 10 strips of 2 pixels; one of 200 would need 100, so it gets 40
    // strips of 5.
    const int count =
        std::clamp(static_cast<int>(std::ceil((to - from) / kFadeStripPixels)), 1, kMostFadeStrips);
    const float step = (to - from) / static_cast<float>(count);
    for (int strip = 0; strip < count; ++strip) {
      const float low = from + step * static_cast<float>(strip);
      // Sampled at the middle of the strip, so the first 2-pixel strip of a band takes the alpha
      // found 1 pixel in.
      const float alpha = fade.AlphaAt(low + step / 2);
      if (alpha <= 0) continue;
      // The whole list is drawn inside one strip before the next begins, which keeps the elements'
      // drawing order within each strip.
      for (const UiElement& element : list)
        DrawWithin(element, Rows{low, low + step}, alpha, height);
    }
  };
  strips(bottom, wholeFrom);
  if (wholeTo > wholeFrom) {
    for (const UiElement& element : list) DrawWithin(element, Rows{wholeFrom, wholeTo}, 1, height);
  }
  strips(wholeTo, top);
}

void UiPainter::DrawWithin(const UiElement& element, std::optional<Rows> rows, float alpha,
                           int height) {
  const Image* image = element.object->GetComponent<Image>();
  const Text* text = element.object->GetComponent<Text>();
  std::optional<UiRect> clip = element.clip;
  if (rows) {
    // An image keeps to its rectangle; a text's lines may overflow it by about its height.
    const float overflow = text && text->Enabled() ? element.rect.height : 0;
    // Skips an element that cannot reach these rows. A text element at y 100, 20 high, is taken to
    // cover 80 to 140, so rows starting at 140 leave it out.
    if (element.rect.y - overflow >= rows->to || element.rect.Top() + overflow <= rows->from) {
      return;
    }
    const UiRect& within = clip ? *clip : element.rect;
    // The rows narrow the clip vertically only. When the two do not meet, `from` ends up above
    // `to`; the negative height then fails the pixel test below and nothing is drawn.
    const float from = std::max(within.y, rows->from);
    const float to = std::min(within.Top(), rows->to);
    clip = UiRect{within.x, from, within.width, to - from};
  }
  if (clip) {
    // SDL would take an empty clip rectangle for no clipping at all; rows meet on whole
    // pixels, so strips neither overlap nor leave a row out.
    const int left = static_cast<int>(std::lround(clip->x));
    const int right = static_cast<int>(std::lround(clip->Right()));
    // The edges are rounded, not the height, so that neighbours share a border. At height 600,
    // rows 99.6 to 101.6 become pixels 498 up to 500, and the strip above ends at 498.
    const int upper = height - static_cast<int>(std::lround(clip->Top()));
    const int lower = height - static_cast<int>(std::lround(clip->y));
    if (right - left < 1 || lower - upper < 1) return;
    const SDL_Rect pixels{left, upper, right - left, lower - upper};
    SDL_RenderSetClipRect(&renderer_, &pixels);
  } else {
    SDL_RenderSetClipRect(&renderer_, nullptr);
  }
  if (image && image->Enabled()) DrawImage(*image, element, alpha, height);
  if (text && text->Enabled()) DrawText(*text, element, alpha, height);
}

void UiPainter::DrawImage(const Image& image, const UiElement& element, float alpha, int height) {
  Color color = image.color;
  if (const Button* button = element.object->GetComponent<Button>(); button && button->Enabled()) {
    // The button's tint multiplies the image's own colour, alpha included; a disabled button
    // leaves that colour as it is.
    color = Multiply(color, button->Tint());
  }
  color.a *= alpha;
  if (color.a <= 0 || element.rect.width <= 0 || element.rect.height <= 0) return;
  SDL_FRect target = ToSdl(element.rect, height);
  // An image without a sprite is a plain rectangle filled with its colour.
  if (image.sprite.IsEmpty()) {
    SDL_SetRenderDrawColor(&renderer_, Channel(color.r), Channel(color.g), Channel(color.b),
                           Channel(color.a));
    SDL_RenderFillRectF(&renderer_, &target);
    return;
  }
  const std::optional<Vec2> picture = sprites_.PictureSize(image.sprite);
  // A picture without a known, positive size is not drawn; the fit below divides by both sides.
  if (!picture || picture->x <= 0 || picture->y <= 0) return;
  if (image.preserveAspect) {
    // The smaller ratio makes the whole picture fit, centred in the spare room: 100 x 50 in a 200
    // x 200 target scales by 2 to 200 x 100 and moves down by 50.
    const float fit = std::min(target.w / picture->x, target.h / picture->y);
    const float w = picture->x * fit;
    const float h = picture->y * fit;
    target = {target.x + (target.w - w) / 2, target.y + (target.h - h) / 2, w, h};
  }
  // Asked for after the aspect fit, so the size passed is the longer side really drawn.
  SDL_Texture* texture = sprites_.Get(image.sprite, std::max(target.w, target.h));
  if (!texture) return;
  Tint(texture, color);
  SDL_RenderCopyF(&renderer_, texture, nullptr, &target);
}

void UiPainter::DrawText(const Text& text, const UiElement& element, float alpha, int height) {
  if (text.text.empty() || text.color.a <= 0) return;
  // The key holds what shapes the glyph picture. Colour and alpha are left out because they are
  // applied when drawing, so a fading or recoloured text keeps its key.
  TextTextureCache::Key key;
  key.text = text.text;
  const Text::Fit fit = text.FitIn({element.rect.width, element.rect.height}, element.scale);
  key.pixelSize = fit.pixelSize;
  key.style = text.fontStyle;
  key.wrapWidth = fit.wrapWidth;
  key.horizontal = HorizontalPlace(text.alignment);
  key.lineSpacing = text.lineSpacing;
  TextTextureCache::Entry& entry = texts_.Get(key);
  if (!entry.texture) return;

  const UiRect& rect = element.rect;
  const int horizontal = HorizontalPlace(text.alignment);
  const int vertical = VerticalPlace(text.alignment);
  // 0 is left, 1 centre, anything else right: a block 80 wide in a rectangle at x 100, 200 wide,
  // starts at 100, 160 or 220.
  const float left = horizontal == 0   ? rect.x
                     : horizontal == 1 ? rect.x + (rect.width - entry.blockWidth) / 2
                                       : rect.Right() - entry.blockWidth;
  // The block's upper edge, still y up: a block 40 high in a rectangle from 50 to 150 has its top
  // at 150, 120 or 90.
  const float top = vertical == 0   ? rect.Top()
                    : vertical == 1 ? rect.Center().y + entry.blockHeight / 2
                                    : rect.y + entry.blockHeight;
  // Whole pixels keep the glyphs as sharp as they were rasterized.
  const float x = std::round(left) - static_cast<float>(entry.padding);
  const float y = std::round(static_cast<float>(height) - top) - static_cast<float>(entry.padding);
  const auto w = static_cast<float>(entry.width);
  const auto h = static_cast<float>(entry.height);

  const Outline* outline = element.object->GetComponent<Outline>();
  if (!outline || !outline->Enabled()) {
    Color color = text.color;
    color.a *= alpha;
    Tint(entry.texture, color);
    const SDL_FRect target{x, y, w, h};
    SDL_RenderCopyF(&renderer_, entry.texture, nullptr, &target);
    return;
  }
  Color effect = outline->effectColor;
  // The outline fades with its text: 0.5 on both leaves the outline at 0.25.
  effect.a *= text.color.a;
  OutlinedTextPicture::Look look;
  // The strip's alpha is kept out of the look and passed to Draw on its own, so the strips of one
  // fade all ask for the same look.
  ToRgba(text.color, look.fill);
  ToRgba(effect, look.outline);
  look.dx = outline->effectDistance.x * element.scale;
  look.dy = outline->effectDistance.y * element.scale;
  // Made on the first outlined draw of this entry and then kept with it.
  if (!entry.outlined) entry.outlined = std::make_unique<OutlinedTextPicture>(renderer_);
  // The picture's count runs on from draw to draw, so only its growth during this one is added to
  // the painter's total.
  const std::size_t before = entry.outlined->Compositions();
  entry.outlined->Draw(entry.mask, look, x, y, Channel(alpha));
  outlineCompositions_ += entry.outlined->Compositions() - before;
}

}  // namespace meteors
