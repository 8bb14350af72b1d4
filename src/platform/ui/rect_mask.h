#pragma once

#include "platform/scene/component.h"

namespace meteors {

template <class T>
class TypeBuilder;

// Clips everything under its object to the object's rectangle, for drawing and touches:
// a window onto pictures larger than it (a scroll view clips the same way).
class RectMask : public Component {
 public:
  static void Describe(TypeBuilder<RectMask>& type);
};

}  // namespace meteors
