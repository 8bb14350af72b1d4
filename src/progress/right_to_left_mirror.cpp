/*
 * Flips the horizontal layout of the elements below its object when the current language is
 * Arabic; otherwise it changes nothing.
 */
#include "progress/right_to_left_mirror.h"

#include <vector>

#include "platform/data/type_builder.h"
#include "platform/scene/game_object.h"
#include "platform/services/platform_services.h"
#include "platform/ui/rect_transform.h"

namespace meteors {

namespace {

const TypeRegistration<RightToLeftMirror> registration;

void Mirror(RectTransform& rect) {
  // Saved because the next line overwrites it. Anchors 0 to 0.25 become 0.75 to 1, still in
  // ascending order.
  const float left = rect.anchorMin.x;
  rect.anchorMin.x = 1 - rect.anchorMax.x;
  rect.anchorMax.x = 1 - left;
  rect.pivot.x = 1 - rect.pivot.x;
  rect.anchoredPosition.x = -rect.anchoredPosition.x;
}

}  // namespace

void RightToLeftMirror::Describe(TypeBuilder<RightToLeftMirror>& /*type*/) {}

void RightToLeftMirror::OnCreate() {
  if (GetServices().GetLocalization().CurrentLanguage() != Localization::kArabic) {
    return;
  }
  std::vector<RectTransform*> elements;
  Object().GetComponentsInChildren(elements, true);
  for (RectTransform* rect : elements) {
    // The object's own rectangle is left out, so the group stays in place while its contents swap
    // sides.
    if (&rect->Object() != &Object()) Mirror(*rect);
  }
}

}  // namespace meteors
