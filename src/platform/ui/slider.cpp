/*
 * Shows a value by moving anchors: SetValue clamps and stores it, then Apply writes it into the
 * horizontal anchors of the fill and the handle, and the layout does the rest.
 */
#include "platform/ui/slider.h"

#include <algorithm>

#include "platform/data/type_builder.h"
#include "platform/ui/rect_transform.h"

namespace meteors {

namespace {
const TypeRegistration<Slider> registration;
}  // namespace

void Slider::Describe(TypeBuilder<Slider>& type) {
  type.Field<&Slider::value_>("value")
      .Within(0, 1)
      // Either may stay unset: that part then does not follow the value.
      .Field<&Slider::fillRect>("fillRect")
      .Field<&Slider::handleRect>("handleRect")
      .Field<&Slider::interactable>("interactable")
      .Operation<&Slider::SetValue>("SetValue");
}

void Slider::SetValue(float value) {
  value_ = std::clamp(value, 0.0f, 1.0f);
  Apply();
}

// Without this the anchors would keep their own settings until the first SetValue.
void Slider::OnCreate() { SetValue(value_); }

void Slider::Apply() {
  if (RectTransform* fill = fillRect.Get()) {
    fill->anchorMin.x = 0;
    fill->anchorMax.x = value_;
  }
  if (RectTransform* handle = handleRect.Get()) {
    // Equal anchors pin the handle to a point, so it keeps its own width.
    handle->anchorMin.x = value_;
    handle->anchorMax.x = value_;
  }
}

}  // namespace meteors
