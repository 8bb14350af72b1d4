#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace meteors {

template <class T>
class TypeBuilder;
class RectTransform;

// A value from 0 to 1 shown as a bar: the fill covers that fraction of its parent's
// width from the left (its horizontal anchors become 0 and the value), and the handle,
// when there is one, sits at that fraction. Values outside [0, 1] are clamped.
//
// A slider is a display unless it is interactable: then a touch that begins on it sets
// the value from the touch's x across the slider's own rectangle, and dragging follows.
class Slider : public Component {
 public:
  static void Describe(TypeBuilder<Slider>& type);

  float Value() const { return value_; }
  void SetValue(float value);

  void OnCreate() override;

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  bool interactable = false;

 private:
  void Apply();

  float value_ = 0;
};

}  // namespace meteors
