#pragma once

#include "platform/math/color.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"

namespace meteors {

template <class T>
class TypeBuilder;

// Draws one sprite centred on its object, with the object's world position, rotation and
// lossy scale. Size: one world unit per `pixelsPerUnit` of the SVG's viewBox, so a
// 256-wide picture with pixelsPerUnit 256 is one unit wide at scale 1. A negative scale
// mirrors the picture along that axis, as flipX does.
//
// With coverView the picture grows, keeping its proportions and its centre, just enough to
// cover the camera's whole view wherever its scale leaves a band uncovered: a backdrop made
// for a tall screen fills a wide one too. It never shrinks, and rotation is not allowed for.
//
// Drawing order: lower sortingOrder first (further back); equal orders keep hierarchy
// order, so later objects and later components of one object are drawn on top.
class SpriteRenderer : public Component {
 public:
  static void Describe(TypeBuilder<SpriteRenderer>& type);

  Sprite sprite;
  // Multiplies the picture's colours; alpha blends (0 is invisible).
  Color color = Color::White();
  bool flipX = false;
  int sortingOrder = 0;
  float pixelsPerUnit = 100;
  bool coverView = false;
};

}  // namespace meteors
