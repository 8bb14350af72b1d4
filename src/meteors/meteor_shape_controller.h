#pragma once

#include "platform/scene/component.h"

namespace meteors {

// The meteor's look. For now it only records the look asked for; switching the sprite
// for skin, solidity and cracks comes with drawing.
class MeteorShapeController : public Component {
 public:
  // The look of an unharmed meteor, solid or not; a crack from an earlier life goes.
  void UpdateShape(bool isSolid);
  void ShowCrackedMeteor();

  bool ShowsSolid() const { return showsSolid_; }
  bool ShowsCracked() const { return showsCracked_; }

 private:
  bool showsSolid_ = false;
  bool showsCracked_ = false;
};

}  // namespace meteors
