#pragma once

#include <optional>

#include "platform/math/vec2.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "tutorial/tutorial_outcome.h"

namespace meteors {

template <class T>
class TypeBuilder;
class GameObject;
class RectTransform;
class Text;

// Says how the try went while the runner's event is on its way: a short "Nice!" before the
// next scenario's panel, "Missed — try again" before a restart. One of the two texts shows
// from the moment a scenario object schedules its event (TutorialTrigger's OutcomeScheduled)
// until the runner hears one of its events. It only draws, so the scenarios run to the same
// frames with it or without it.
//
// When a pass and a failure are both on their way it shows the one the runner acts on: the
// first to fall due, and of two due at the same moment the one scheduled first, as delayed
// calls run first in, first out. The runner's step on that event removes the scenario's copy
// and the other delayed call with it, so the other event never arrives.
class TutorialOutcomeController : public Component {
 public:
  // Objects with a text each, hidden until their outcome is on its way.
  Ref<GameObject> passedMessage;
  Ref<GameObject> failedMessage;
  // The text fades in and rises this far into its place, on unscaled time.
  float fadeInSeconds = 0.15f;
  float risePixels = 24;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  // The outcome a text says, if one shows.
  std::optional<TutorialOutcome> ShownOutcome() const { return shown_; }

  static void Describe(TypeBuilder<TutorialOutcomeController>& type);

 private:
  // One of the two texts as designed.
  struct Message {
    Ref<GameObject> object;
    Ref<Text> text;
    Ref<RectTransform> rect;
    float alpha = 1;
    Vec2 restPosition;
  };

  void Scheduled(TutorialOutcome outcome, double due);
  void Show(TutorialOutcome outcome);
  void Hide();
  void Place();
  static Message Designed(GameObject& object);

  Message passed_;
  Message failed_;
  std::optional<TutorialOutcome> shown_;
  double shownDue_ = 0;
  float age_ = 0;
};

}  // namespace meteors
