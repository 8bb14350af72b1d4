#pragma once

#include <string>

#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"

namespace meteors {

template <class T>
class TypeBuilder;
class GameObject;
class Image;
class RectTransform;
class TutorialManager;

// Shows the grab-then-swipe gesture on the instruction panel of one scenario: a hand comes
// down on the meteor to grab, holds it, swipes towards the meteor to hit and lifts off, over
// and over while the panel shows. Game time stands still behind the panel, so the hand moves
// on unscaled time; it only draws and takes no touch.
//
// `hand` is an image element under this object whose pivot is the fingertip, and
// `touchMark`, when set, one that rings the grabbed meteor while the finger holds it. The two
// meteors are children of the scenario's running copy, found by name each frame, so the hand
// follows them wherever the scenario puts them.
class TutorialHandController : public Component {
 public:
  // The runner, and the scenario on whose panel the hand shows; unset, the hand never shows.
  Ref<TutorialManager> tutorialManager;
  const Template* scenario = nullptr;
  std::string grabbedMeteor;
  std::string targetMeteor;
  // World units the finger travels from the grabbed meteor towards the target.
  float swipeDistance = 1.5f;
  // One round of the gesture: coming down, holding, swiping, lifting off, then resting.
  float pressSeconds = 0.35f;
  float holdSeconds = 0.45f;
  float swipeSeconds = 0.4f;
  float liftSeconds = 0.3f;
  float restSeconds = 0.5f;
  // The hand's size above the screen, before it comes down and after it lifts off.
  float raisedScale = 1.3f;
  Ref<GameObject> hand;
  Ref<GameObject> touchMark;

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

  // Where the hand is in the gesture's round, in seconds from its start.
  float RoundSeconds() const;

  static void Describe(TypeBuilder<TutorialHandController>& type);

 private:
  struct Pose {
    float swiped = 0;  // 0 on the grabbed meteor, 1 at the swipe's end
    float alpha = 0;
    float scale = 1;
    float markAlpha = 0;
  };

  Pose PoseAt(float seconds) const;
  bool FindMeteors(Vec3& grabbed, Vec3& target) const;
  void Draw(const Pose& pose, Vec3 grabbed, Vec3 target);
  Vec2 PanelPointOf(const GameObject& element, Vec3 world) const;

  Ref<Image> handImage_;
  Ref<RectTransform> handRect_;
  Vec2 size_;
  Ref<Image> markImage_;
  Ref<RectTransform> markRect_;
  float age_ = 0;
};

}  // namespace meteors
