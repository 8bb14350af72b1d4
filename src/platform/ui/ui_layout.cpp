#include "platform/ui/ui_layout.h"

#include <algorithm>

#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace meteors {

namespace {

UiRect ChildRect(const GameObject& child, const UiRect& parent, float scale) {
  const RectTransform* layout = child.GetComponent<RectTransform>();
  return layout ? layout->Place(parent, scale) : parent;
}

}  // namespace

Canvas* UiLayout::OutermostCanvas(const GameObject& object) {
  Canvas* outermost = nullptr;
  for (const GameObject* o = &object; o; o = o->Parent()) {
    if (Canvas* canvas = o->GetComponent<Canvas>()) outermost = canvas;
  }
  return outermost;
}

void UiLayout::Build(const World& world, Vec2 screenSize) {
  canvases_.clear();
  elements_.clear();
  world.ForEachActiveObject([&](GameObject& object) {
    Canvas* canvas = object.GetComponent<Canvas>();
    if (canvas && OutermostCanvas(object) == canvas) {
      canvases_.push_back(canvas);
    }
  });
  std::ranges::stable_sort(canvases_, {}, &Canvas::sortingOrder);
  for (Canvas* canvas : canvases_) {
    if (!canvas->Enabled()) continue;
    Add(canvas->Object(), *canvas, {0, 0, screenSize.x, screenSize.y},
        canvas->ScaleFactor(screenSize));
  }
}

void UiLayout::Add(GameObject& object, const Canvas& canvas, const UiRect& rect, float scale) {
  elements_.push_back({&object, &canvas, rect, scale});
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    GameObject& child = *object.Child(i);
    if (child.ActiveInHierarchy()) Add(child, canvas, ChildRect(child, rect, scale), scale);
  }
}

std::optional<UiRect> UiLayout::ScreenRect(const GameObject& object, Vec2 screenSize) {
  const Canvas* canvas = OutermostCanvas(object);
  if (!canvas) return std::nullopt;
  std::vector<const GameObject*> path;
  for (const GameObject* o = &object; o != &canvas->Object(); o = o->Parent()) path.push_back(o);
  const float scale = canvas->ScaleFactor(screenSize);
  UiRect rect{0, 0, screenSize.x, screenSize.y};
  for (auto it = path.rbegin(); it != path.rend(); ++it) rect = ChildRect(**it, rect, scale);
  return rect;
}

}  // namespace meteors
