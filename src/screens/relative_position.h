#pragma once

#include "platform/scene/component.h"

namespace meteors {

template <class T>
class TypeBuilder;

// Places its object, before its first frame, at a fraction of the main camera's visible
// half-width and half-height from the centre lines plus a fixed offset, so a layout
// holds on screens of any aspect ratio. Only x and y are computed; z becomes 0.
class RelativePosition : public Component {
 public:
  // Percent of the visible half-width; the editor keeps it within [0, 100].
  float distancePercX = 0;
  // Percent of the visible half-height; the editor keeps it within [0, 100].
  float distancePercY = 0;
  // World units, added before the direction is applied.
  float fixedOffX = 0;
  float fixedOffY = 0;
  bool directionUp = true;
  bool directionRight = true;

  static void Describe(TypeBuilder<RelativePosition>& type);

  void OnStart() override;
};

}  // namespace meteors
