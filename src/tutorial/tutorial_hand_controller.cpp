/*
 * Animates a pointing hand over an instruction panel in a looping round. Each frame OnFrame adds
 * unscaled time to age_, looks up the two meteors in the running scenario's copy, turns the time
 * within the round into a Pose and draws it. PoseAt deals only in fractions, sizes and opacities;
 * Draw turns them into world points, and PanelPointOf turns those into places on the panel. When
 * the meteors can't be found, an empty pose hides the hand.
 */
#include "tutorial/tutorial_hand_controller.h"

#include <cmath>

#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/game_object.h"
#include "platform/time/clock.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layout.h"
#include "tutorial/tutorial_manager.h"

namespace meteors {

namespace {

const TypeRegistration<TutorialHandController> registration;

// Eases in and out: slow at both ends of a stretch, as a finger moves.
float Smooth(float k) { return k * k * (3 - 2 * k); }

// How far into a stretch of `length` seconds the moment `seconds` after its start is.
float Part(float seconds, float length) { return length > 0 ? seconds / length : 1; }

}  // namespace

void TutorialHandController::Describe(TypeBuilder<TutorialHandController>& type) {
  type.Field<&TutorialHandController::tutorialManager>("tutorialManager")
      .Field<&TutorialHandController::scenario>("scenario")
      .Field<&TutorialHandController::grabbedMeteor>("grabbedMeteor")
      .Field<&TutorialHandController::targetMeteor>("targetMeteor")
      .Field<&TutorialHandController::swipeDistance>("swipeDistance")
      .Within(0, DataLimits::kWorldExtent)
      .Field<&TutorialHandController::pressSeconds>("pressSeconds")
      .Within(0, DataLimits::kSeconds)
      .Field<&TutorialHandController::holdSeconds>("holdSeconds")
      .Within(0, DataLimits::kSeconds)
      .Field<&TutorialHandController::swipeSeconds>("swipeSeconds")
      .Within(0, DataLimits::kSeconds)
      .Field<&TutorialHandController::liftSeconds>("liftSeconds")
      .Within(0, DataLimits::kSeconds)
      .Field<&TutorialHandController::restSeconds>("restSeconds")
      .Within(0, DataLimits::kSeconds)
      .Field<&TutorialHandController::raisedScale>("raisedScale")
      .Within(0, DataLimits::kScale)
      .Field<&TutorialHandController::hand>("hand")
      .Required()
      .TargetRequires<Image>()
      .TargetRequires<RectTransform>()
      .Field<&TutorialHandController::touchMark>("touchMark")
      .TargetRequires<Image>()
      .TargetRequires<RectTransform>();
}

void TutorialHandController::OnCreate() {
  handImage_ = hand->GetComponent<Image>();
  handRect_ = hand->GetComponent<RectTransform>();
  // Kept as the base for each frame's scaling; scaling the current sizeDelta instead would
  // compound from frame to frame.
  size_ = handRect_->sizeDelta;
  if (touchMark) {
    markImage_ = touchMark->GetComponent<Image>();
    markRect_ = touchMark->GetComponent<RectTransform>();
  }
}

// Each showing of the panel starts the gesture from the top.
void TutorialHandController::OnEnable() { age_ = 0; }

// With the default lengths a round lasts 2 seconds, so an age of 5.3 gives 1.3. If all lengths are
// 0 it returns 0, which avoids fmod by zero, and PoseAt then falls through to its resting pose.
float TutorialHandController::RoundSeconds() const {
  const float round = pressSeconds + holdSeconds + swipeSeconds + liftSeconds + restSeconds;
  return round > 0 ? std::fmod(age_, round) : 0;
}

void TutorialHandController::OnFrame() {
  age_ += static_cast<float>(GetClock().UnscaledDeltaTime());
  Vec3 grabbed;
  Vec3 target;
  if (!FindMeteors(grabbed, target)) {
    // The two positions are not filled in here; the pose's zero alphas make Draw return before it
    // uses them.
    Draw(Pose{}, grabbed, target);
    return;
  }
  Draw(PoseAt(RoundSeconds()), grabbed, target);
}

bool TutorialHandController::FindMeteors(Vec3& grabbed, Vec3& target) const {
  if (!tutorialManager || !scenario) return false;
  // The runner's record carries the template pointer, so comparing pointers tells whether this
  // hand's scenario is the one running.
  if (tutorialManager->currentTutorialScenario.scenario != scenario) return false;
  // A restart replaces the copy, so nothing found in it is kept between frames.
  const GameObject* copy = tutorialManager->currentScenario.Get();
  const GameObject* from = copy ? copy->FindChild(grabbedMeteor) : nullptr;
  const GameObject* to = copy ? copy->FindChild(targetMeteor) : nullptr;
  if (!from || !to) return false;
  grabbed = from->GetTransform().Position();
  target = to->GetTransform().Position();
  return true;
}

TutorialHandController::Pose TutorialHandController::PoseAt(float seconds) const {
  float t = seconds;
  if (t < pressSeconds) {
    const float k = Part(t, pressSeconds);
    return {0, k, raisedScale + (1 - raisedScale) * Smooth(k), 0};
  }
  t -= pressSeconds;
  if (t < holdSeconds) return {0, 1, 1, 1};
  t -= holdSeconds;
  if (t < swipeSeconds) {
    const float k = Part(t, swipeSeconds);
    return {Smooth(k), 1, 1, 1 - k};
  }
  t -= swipeSeconds;
  if (t < liftSeconds) {
    const float k = Part(t, liftSeconds);
    return {1, 1 - k, 1 + (raisedScale - 1) * k, 0};
  }
  return {1, 0, raisedScale, 0};
}

void TutorialHandController::Draw(const Pose& pose, Vec3 grabbed, Vec3 target) {
  // The alphas are written before the early return, so an invisible pose also clears what the last
  // frame showed.
  handImage_->color.a = pose.alpha;
  if (markImage_) markImage_->color.a = pose.markAlpha;
  if (pose.alpha <= 0 && pose.markAlpha <= 0) return;
  const Vec2 direction = (target - grabbed).XY().Normalized();
  const Vec2 finger = grabbed.XY() + direction * (swipeDistance * pose.swiped);
  handRect_->anchoredPosition = PanelPointOf(*hand, {finger.x, finger.y, grabbed.z});
  handRect_->sizeDelta = size_ * pose.scale;
  // The mark stays on the grabbed meteor while the hand moves away from it.
  if (markRect_) markRect_->anchoredPosition = PanelPointOf(*touchMark, grabbed);
}

// The camera gives screen pixels, while anchoredPosition counts canvas units from the element's
// anchor. With a parent area at (0, 0) of 1080 by 1920 pixels, a centred anchor and a scale factor
// of 2, the pixel (800, 1200) lies (260, 240) from the anchor and becomes (130, 120).
Vec2 TutorialHandController::PanelPointOf(const GameObject& element, Vec3 world) const {
  const Screen& screen = GetScreen();
  const Vec2 screenSize{static_cast<float>(screen.PixelWidth()),
                        static_cast<float>(screen.PixelHeight())};
  const Vec2 point = Camera::Main(GetWorld())->WorldToScreenPoint(world).XY();
  const UiRect area = UiLayout::ScreenRect(*element.Parent(), screenSize).value();
  const float scale = UiLayout::OutermostCanvas(element)->ScaleFactor(screenSize);
  const Vec2 anchor = element.GetComponent<RectTransform>()->anchorMin;
  const Vec2 origin{area.x + anchor.x * area.width, area.y + anchor.y * area.height};
  return (point - origin) * (1 / scale);
}

}  // namespace meteors
