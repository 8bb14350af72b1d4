#pragma once

#include <array>
#include <string_view>

#include "platform/data/field_codec.h"
#include "platform/math/vec2.h"
#include "platform/render/screen.h"
#include "platform/scene/component.h"

namespace meteors {

template <class T>
class TypeBuilder;

// How a canvas's scale follows the screen: a blend of the width and height ratios, or the
// smaller of the two, which keeps the whole reference rectangle on screen at any shape.
enum class ScreenMatchMode { MatchWidthOrHeight, Shrink };

template <>
struct EnumNames<ScreenMatchMode> {
  static constexpr std::array<std::string_view, 2> names{"MatchWidthOrHeight", "Shrink"};
};

// The root of a scene's UI, drawn over the scene's sprites. Everything under its object
// is laid out in reference pixels: the canvas covers the whole screen, and one reference
// pixel is ScaleFactor screen pixels, so a design made for the reference resolution keeps
// its proportions on any screen.
//
// The scale blends the width and height ratios geometrically: with matchWidthOrHeight 0 the
// canvas is exactly referenceResolution.x reference pixels wide, with 1 exactly
// referenceResolution.y high, in between a mix (0.5 keeps the area's ratio). With
// screenMatchMode Shrink the canvas is at least the reference resolution in both
// directions, so a design centred in it stays whole from wide landscape to tall portrait,
// and elements anchored to the edges move out with the screen's edges.
//
// Canvases are drawn by sortingOrder, lower first; equal orders keep hierarchy order. A
// canvas under another canvas's object is part of that canvas: only the outermost one
// scales, the inner one lays out as a plain element. A disabled canvas draws nothing and
// takes no touch.
class Canvas : public Component {
 public:
  static void Describe(TypeBuilder<Canvas>& type);

  // Screen pixels per reference pixel on a screen of that size.
  float ScaleFactor(Vec2 screenSize) const;

  Vec2 referenceResolution{static_cast<float>(Screen::kDefaultWidth),
                           static_cast<float>(Screen::kDefaultHeight)};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;
};

}  // namespace meteors
