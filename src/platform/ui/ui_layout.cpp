/*
 * Flattens the canvas trees of a world into one list of placed elements in drawing order. Build
 * gathers the outermost canvases, sorts them and lets Add walk each tree, handing rectangle, clip
 * and fade down from parent to child. It stores the object choice and screen size first, because
 * Holds and FadeOf read them during the walk. ScreenRect needs no Build: it climbs from one object
 * to its canvas and places it through the same ChildRect, so both ways agree.
 */
#include "platform/ui/ui_layout.h"

#include <algorithm>

#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace meteors {

namespace {

UiRect ChildRect(const GameObject& child, const UiRect& parent, float scale) {
  const RectTransform* layout = child.GetComponent<RectTransform>();
  // Without a RectTransform an object fills its parent.
  return layout ? layout->Place(parent, scale) : parent;
}

UiRect Intersection(const UiRect& a, const UiRect& b) {
  const float left = std::max(a.x, b.x);
  const float bottom = std::max(a.y, b.y);
  const float right = std::min(a.Right(), b.Right());
  const float top = std::min(a.Top(), b.Top());
  // Rectangles that do not meet give a size of 0, not a negative one: x ranges 0 to 10 and 20 to
  // 30 give left 20, right 10, width 0.
  return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

}  // namespace

Canvas* UiLayout::OutermostCanvas(const GameObject& object) {
  Canvas* outermost = nullptr;
  for (const GameObject* o = &object; o; o = o->Parent()) {
    // The walk goes on to the root and keeps overwriting, so the last canvas found is the
    // outermost.
    if (Canvas* canvas = o->GetComponent<Canvas>()) outermost = canvas;
  }
  return outermost;
}

void UiLayout::Build(const World& world, Vec2 screenSize, Objects objects) {
  canvases_.clear();
  elements_.clear();
  objects_ = objects;
  screenSize_ = screenSize;
  const auto addCanvas = [&](GameObject& object) {
    Canvas* canvas = object.GetComponent<Canvas>();
    // A canvas nested in another is left out here; Add reaches it as an ordinary object of the
    // outer tree, and its own sortingOrder plays no part.
    if (canvas && OutermostCanvas(object) == canvas) canvases_.push_back(canvas);
  };
  if (objects == Objects::Drawn) {
    world.ForEachShownObject(addCanvas);
  } else {
    world.ForEachActiveObject(addCanvas);
  }
  // Stable, in place: a stable sort's buffer would be an allocation every frame.
  for (std::size_t i = 1; i < canvases_.size(); ++i) {
    // The strict comparison keeps equal orders as they were gathered: 2, 1, 1 becomes 1, 1, 2 with
    // the two ones still in hierarchy order.
    for (std::size_t j = i; j > 0 && canvases_[j - 1]->sortingOrder > canvases_[j]->sortingOrder;
         --j) {
      std::swap(canvases_[j - 1], canvases_[j]);
    }
  }
  for (Canvas* canvas : canvases_) {
    if (!canvas->Enabled()) continue;
    // The outermost canvas always covers the whole screen, whatever RectTransform it has;
    // RectUnder starts from the same rectangle.
    Add(canvas->Object(), *canvas, {0, 0, screenSize.x, screenSize.y},
        canvas->ScaleFactor(screenSize), std::nullopt, std::nullopt);
  }
}

void UiLayout::Add(GameObject& object, const Canvas& canvas, const UiRect& rect, float scale,
                   const std::optional<UiRect>& clip, const std::optional<UiFade>& fade) {
  // Added before its children, so it is drawn beneath them. It gets the clip and fade from above;
  // its own apply only to what it contains.
  elements_.push_back({&object, &canvas, rect, scale, clip, fade});
  std::optional<UiRect> inner = clip;
  std::optional<UiFade> innerFade = fade;
  const ScrollRect* scroll = object.GetComponent<ScrollRect>();
  const RectMask* mask = object.GetComponent<RectMask>();
  if ((scroll && scroll->Enabled()) || (mask && mask->Enabled())) {
    // Nested clips can only shrink: a view from y 0 to 300 inside one from 100 to 500 leaves 100
    // to 300.
    inner = clip ? Intersection(*clip, rect) : rect;
  }
  // An inner scroll view replaces the outer fade, even with none when its own fades do not show. A
  // mask alone passes the outer fade on.
  if (scroll && scroll->Enabled()) innerFade = FadeOf(*scroll, rect, canvas, scale);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    GameObject& child = *object.Child(i);
    // Skipping a child skips its whole subtree, since the walk goes no deeper there.
    if (child.ActiveInHierarchy() && Holds(child)) {
      Add(child, canvas, ChildRect(child, rect, scale), scale, inner, innerFade);
    }
  }
}

std::optional<UiFade> UiLayout::FadeOf(const ScrollRect& scroll, const UiRect& viewport,
                                       const Canvas& canvas, float scale) const {
  const GameObject* above = scroll.fadeAbove.Get();
  const GameObject* below = scroll.fadeBelow.Get();
  const bool aboveShows = above && above->ActiveInHierarchy();
  const bool belowShows = below && below->ActiveInHierarchy();
  if (!aboveShows && !belowShows) return std::nullopt;
  UiFade fade;
  // Both bands start with no height, which fades nothing, so a side whose fade does not show stays
  // fully drawn.
  fade.top = {viewport.Top(), viewport.Top()};
  fade.bottom = {viewport.y, viewport.y};
  // From the fade's inner side, kept inside the viewport, out to the viewport's edge.
  if (aboveShows) {
    const UiRect band = RectUnder(*above, canvas.Object(), scale, screenSize_);
    // For a viewport from 100 to 500 and a fade object whose lower side is at 460, rows up to 460
    // show fully and thin out to nothing at 500. The clamp keeps the band from reaching past the
    // viewport's other side.
    fade.top.whole = std::clamp(band.y, viewport.y, viewport.Top());
  }
  if (belowShows) {
    const UiRect band = RectUnder(*below, canvas.Object(), scale, screenSize_);
    fade.bottom.whole = std::clamp(band.Top(), viewport.y, viewport.Top());
  }
  return fade;
}

bool UiLayout::Holds(const GameObject& child) const {
  return objects_ == Objects::Touched || child.GetWorld()->IsShown(child);
}

std::optional<UiRect> UiLayout::ScreenRect(const GameObject& object, Vec2 screenSize) {
  const Canvas* canvas = OutermostCanvas(object);
  if (!canvas) return std::nullopt;
  return RectUnder(object, canvas->Object(), canvas->ScaleFactor(screenSize), screenSize);
}

// Recursive rather than a list of the path, so that placing something allocates nothing.
UiRect UiLayout::RectUnder(const GameObject& object, const GameObject& canvas, float scale,
                           Vec2 screenSize) {
  // The climb ends here, so the canvas must be the object itself or one of its ancestors.
  if (&object == &canvas) return {0, 0, screenSize.x, screenSize.y};
  return ChildRect(object, RectUnder(*object.Parent(), canvas, scale, screenSize), scale);
}

}  // namespace meteors
