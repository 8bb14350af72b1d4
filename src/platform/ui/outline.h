#pragma once

#include "platform/math/color.h"
#include "platform/math/vec2.h"
#include "platform/scene/component.h"

namespace meteors {

template <class T>
class TypeBuilder;

// An outline around the text on the same object: the text is drawn eight more times in
// effectColor, moved by (±x, ±y), (±x, 0) and (0, ±y) of effectDistance (reference
// pixels), under the text itself. Enabling and disabling the component switches it on and off.
class Outline : public Component {
 public:
  static void Describe(TypeBuilder<Outline>& type);

  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};
};

}  // namespace meteors
