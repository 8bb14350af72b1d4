#pragma once

#include <cstddef>
#include <vector>

#include "core/singleton.h"
#include "platform/math/color.h"
#include "platform/math/vec3.h"
#include "platform/scene/ref.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace meteors {

template <class T>
class TypeBuilder;
class Image;
class Outline;

// Shows the points of each broken meteor where it broke, and the stars of each caught star
// where it was caught: a "+10" that rises and fades in the HUD's style, a star's in
// starsColor with the label's icon (its first image below it, hidden for points). The
// labels are this object's children, made in data and reused in turn, the oldest first
// when all are showing, so nothing is made while the level runs.
// This object covers its canvas; each label is placed from the canvas's bottom-left corner.
// A meteor that breaks near the top shows its label lower down, so that the whole climb
// stays under the HUD's figures (keepClearOf) on any screen, and one that breaks near a
// side shows it moved in sideways, so that its figure and icon stay whole on the screen.
class PointsPopupsController : public Singleton<PointsPopupsController> {
 public:
  float lifeSeconds = 0.8f;
  // Reference pixels the label climbs over its life.
  float risePixels = 70;
  // Part of the life at the end over which the label fades out.
  float fadeShare = 0.45f;
  Color starsColor{1, 0.85f, 0.29f, 1};
  // Reference pixels left between what a label draws and the screen's left or right side.
  float edgeMargin = 8;
  // UI elements no label may cover while they show (the score, the wave, the buttons, the
  // wave banner): active, and, for one with a text, that text not empty nor faded out.
  std::vector<Ref<GameObject>> keepClearOf;

  // Gathers the labels and hides them.
  void OnCreate() override;
  void OnFrame() override;

  void ShowPoints(int points, Vec3 worldPosition);
  void ShowStars(int stars, Vec3 worldPosition);
  int ShowingCount() const;

  static void Describe(TypeBuilder<PointsPopupsController>& type);

 private:
  struct Popup {
    Text* text = nullptr;
    RectTransform* rect = nullptr;
    Image* icon = nullptr;
    RectTransform* iconRect = nullptr;
    Outline* outline = nullptr;
    // What "+" and the widest digit take at the text's font size, in reference pixels,
    // measured once: a label's width is then had without shaping it.
    float plusWidth = 0;
    float digitWidth = 0;
    Color pointsColor;
    Vec2 start;
    float age = 0;
    bool showing = false;
  };

  Popup& NextPopup();
  // The label of the next popup, "+" and the figure, from `worldPosition` on: in the
  // points' look, or the stars' with the icon.
  void Show(int figure, Vec3 worldPosition, bool ofStars);
  void Style(Popup& popup, Color color, bool withIcon);
  static void Measure(Popup& popup);
  // `start` moved sideways as far as it takes for what the label draws, its figure of
  // `digits` digits and its icon if shown, to keep edgeMargin from both sides.
  Vec2 WithinTheSides(Vec2 start, const Popup& popup, std::size_t digits, Vec2 screenSize,
                      float scale) const;
  void Fade(Popup& popup, float alpha);
  // `start` (a label's centre, in reference pixels) moved down as far as it takes for the
  // label to climb clear of every element of keepClearOf that shows.
  Vec2 ClearOfTheHud(Vec2 start, const RectTransform& label, Vec2 screenSize, float scale) const;

  std::vector<Popup> popups;
};

}  // namespace meteors
