#pragma once

#include "platform/scene/component.h"

namespace meteors {

template <class T>
class TypeBuilder;

// Removes its object through the object pool once it has moved past one of the chosen
// screen edges by more than the offset. The edges are those of the main camera's view
// before the first frame; a later camera change does not move them.
class DestroyOutOfScreen : public Component {
 public:
  bool yPos = false;  // past the top edge
  bool yNeg = false;  // past the bottom edge
  bool xPos = false;  // past the right edge
  bool xNeg = false;  // past the left edge
  // World units past a left or right edge.
  float offsetX = 0;
  // World units past the top or bottom edge.
  float offsetY = 0;
  float maxX = 0;
  float minX = 0;
  float maxY = 0;
  float minY = 0;

  static void Describe(TypeBuilder<DestroyOutOfScreen>& type);

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace meteors
