#pragma once

#include <optional>
#include <vector>

#include "platform/math/vec2.h"
#include "platform/ui/ui_fade.h"
#include "platform/ui/ui_rect.h"

namespace meteors {

class Canvas;
class GameObject;
class ScrollRect;
class World;

// One object of a canvas's tree as it is on screen this frame.
struct UiElement {
  GameObject* object = nullptr;
  const Canvas* canvas = nullptr;
  UiRect rect;      // screen pixels, y up
  float scale = 1;  // screen pixels per reference pixel
  // Inside a scroll view: the part of the screen it may show in and take touches in.
  std::optional<UiRect> clip;
  // Inside a scroll view whose fades show (see ScrollRect): how it fades out at the edges.
  std::optional<UiFade> fade;

  // Whether a touch at the point lands on this element.
  bool Covers(Vec2 point) const { return rect.Contains(point) && (!clip || clip->Contains(point)); }
};

// Lays out every UI canvas of a world on a screen, in drawing order: canvases by
// sortingOrder (ties in hierarchy order), and inside a canvas depth first, each object
// before its children and children in sibling order, so later siblings are drawn on top.
// Objects inactive in the hierarchy, and everything under them, are left out. Whatever lies
// under a ScrollRect or a RectMask is clipped to its rectangle (and to any clip above it).
// Drawing and touches use the same order: a touch goes to the last element drawn under it.
class UiLayout {
 public:
  // What is drawn leaves out, besides, the objects not shown yet (see World::IsShown) and
  // everything under them. Touches reach those already: the frame a copy is first drawn in
  // changes nothing of what a touch does.
  enum class Objects { Touched, Drawn };

  void Build(const World& world, Vec2 screenSize, Objects objects = Objects::Touched);
  const std::vector<UiElement>& Elements() const { return elements_; }

  // Where one object is on a screen of that size: under the outermost canvas above it,
  // whether active or not; nullopt when no canvas holds it. Allocates nothing.
  static std::optional<UiRect> ScreenRect(const GameObject& object, Vec2 screenSize);
  // The outermost canvas holding the object (itself included), or nullptr.
  static Canvas* OutermostCanvas(const GameObject& object);

 private:
  void Add(GameObject& object, const Canvas& canvas, const UiRect& rect, float scale,
           const std::optional<UiRect>& clip, const std::optional<UiFade>& fade);
  // The fades of a scroll view at `viewport` on the screen; none while neither shows.
  std::optional<UiFade> FadeOf(const ScrollRect& scroll, const UiRect& viewport,
                               const Canvas& canvas, float scale) const;
  // Whether a child of an object held is held too.
  bool Holds(const GameObject& child) const;
  // The rect of `object`, which `canvas` holds, on a screen of that size.
  static UiRect RectUnder(const GameObject& object, const GameObject& canvas, float scale,
                          Vec2 screenSize);

  std::vector<Canvas*> canvases_;
  std::vector<UiElement> elements_;
  Objects objects_ = Objects::Touched;
  Vec2 screenSize_;
};

}  // namespace meteors
