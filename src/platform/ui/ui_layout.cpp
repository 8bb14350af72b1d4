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
  return layout ? layout->Place(parent, scale) : parent;
}

UiRect Intersection(const UiRect& a, const UiRect& b) {
  const float left = std::max(a.x, b.x);
  const float bottom = std::max(a.y, b.y);
  const float right = std::min(a.Right(), b.Right());
  const float top = std::min(a.Top(), b.Top());
  return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

}  // namespace

Canvas* UiLayout::OutermostCanvas(const GameObject& object) {
  Canvas* outermost = nullptr;
  for (const GameObject* o = &object; o; o = o->Parent()) {
    if (Canvas* canvas = o->GetComponent<Canvas>()) outermost = canvas;
  }
  return outermost;
}

void UiLayout::Build(const World& world, Vec2 screenSize, Objects objects) {
  canvases_.clear();
  elements_.clear();
  objects_ = objects;
  const auto addCanvas = [&](GameObject& object) {
    Canvas* canvas = object.GetComponent<Canvas>();
    if (canvas && OutermostCanvas(object) == canvas) canvases_.push_back(canvas);
  };
  if (objects == Objects::Drawn) {
    world.ForEachShownObject(addCanvas);
  } else {
    world.ForEachActiveObject(addCanvas);
  }
  // Stable, in place: a stable sort's buffer would be an allocation every frame.
  for (std::size_t i = 1; i < canvases_.size(); ++i) {
    for (std::size_t j = i; j > 0 && canvases_[j - 1]->sortingOrder > canvases_[j]->sortingOrder;
         --j) {
      std::swap(canvases_[j - 1], canvases_[j]);
    }
  }
  for (Canvas* canvas : canvases_) {
    if (!canvas->Enabled()) continue;
    Add(canvas->Object(), *canvas, {0, 0, screenSize.x, screenSize.y},
        canvas->ScaleFactor(screenSize), std::nullopt);
  }
}

void UiLayout::Add(GameObject& object, const Canvas& canvas, const UiRect& rect, float scale,
                   const std::optional<UiRect>& clip) {
  elements_.push_back({&object, &canvas, rect, scale, clip});
  std::optional<UiRect> inner = clip;
  const ScrollRect* scroll = object.GetComponent<ScrollRect>();
  const RectMask* mask = object.GetComponent<RectMask>();
  if ((scroll && scroll->Enabled()) || (mask && mask->Enabled())) {
    inner = clip ? Intersection(*clip, rect) : rect;
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    GameObject& child = *object.Child(i);
    if (child.ActiveInHierarchy() && Holds(child)) {
      Add(child, canvas, ChildRect(child, rect, scale), scale, inner);
    }
  }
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
  if (&object == &canvas) return {0, 0, screenSize.x, screenSize.y};
  return ChildRect(object, RectUnder(*object.Parent(), canvas, scale, screenSize), scale);
}

}  // namespace meteors
