#pragma once

#include <vector>

#include "core/singleton.h"
#include "platform/math/vec3.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace meteors {

template <class T>
class TypeBuilder;

// Shows the points of each broken meteor where it broke: a "+10" that rises and fades in
// the HUD's style. The labels are this object's children, made in data and reused in
// turn, the oldest first when all are showing, so nothing is made while the level runs.
// This object covers its canvas; each label is placed from the canvas's bottom-left corner.
class PointsPopupsController : public Singleton<PointsPopupsController> {
 public:
  float lifeSeconds = 0.8f;
  // Reference pixels the label climbs over its life.
  float risePixels = 70;
  // Part of the life at the end over which the label fades out.
  float fadeShare = 0.45f;

  // Gathers the labels and hides them.
  void OnCreate() override;
  void OnFrame() override;

  void ShowPoints(int points, Vec3 worldPosition);
  int ShowingCount() const;

  static void Describe(TypeBuilder<PointsPopupsController>& type);

 private:
  struct Popup {
    Text* text = nullptr;
    RectTransform* rect = nullptr;
    Vec2 start;
    float age = 0;
    bool showing = false;
  };

  Popup& NextPopup();

  std::vector<Popup> popups;
};

}  // namespace meteors
