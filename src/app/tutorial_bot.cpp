/*
 * Plays the tutorial one frame per Feed call, as a state machine over step_. A tap or swipe under
 * way is carried on first, and nothing else is looked at in that frame. Only in Looking does the
 * bot read a shown panel or, with none shown, pick a meteor to throw. Each gesture takes a new
 * finger_ number and starts at pressedAt_, from which the later moves and the release are worked
 * out. Reading time and pauses are measured on the unscaled time passed in.
 */
#include "app/tutorial_bot.h"

#include <limits>
#include <vector>

#include "core/game_names.h"
#include "meteors/meteor_data.h"
#include "meteors/meteor_touch_controller.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/runtime/engine.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_layout.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_meteor_collider.h"

namespace meteors {

namespace {

// A new player reads a panel this long, in unscaled seconds, before tapping on.
constexpr double kReadSeconds = 1.5;
// After a throw, a look at how it went before the next one.
constexpr double kReactionSeconds = 0.8;
// The swipe: so many frames of moving, then the lift, this far from the touch-down.
constexpr int kSwipeFrames = 3;
constexpr float kSwipePixels = 90;
// The scenario played badly once: the second one.
constexpr int kFailedScenarioIndex = 1;

void TutorialMeteors(const World& world, std::vector<TutorialBot::Candidate>& out) {
  out.clear();
  world.ForEachActiveObject([&out](GameObject& object) {
    if (!object.GetComponent<TutorialMeteorCollider>()) return;
    out.push_back({&object, object.GetComponent<MeteorData>()});
  });
}

float Height(const TutorialBot::Candidate& meteor) {
  return meteor.object->GetTransform().Position().y;
}

bool Holdable(const TutorialBot::Candidate& meteor) {
  const auto* touch = meteor.object->GetComponent<MeteorTouchController>();
  return touch && touch->Enabled() && meteor.object->CompareLayer(GameLayers::kMeteors);
}

}  // namespace

bool TutorialBot::Feed(Input& input, double unscaledTime) {
  World& world = engine_.GetWorld();
  if (world.ActiveSceneName() != SceneNames::kTutorial.Name()) return false;
  if (!tutorial_) tutorial_ = world.FindFirstComponent<TutorialManager>();
  // The scene is the tutorial even while no manager is found, so the frame still counts as
  // handled.
  if (!tutorial_) return true;
  // The lift comes one call after the press, so the two fall in different frames.
  if (step_ == Step::Tapping) {
    input.Release(finger_, pressedAt_);
    step_ = Step::Looking;
    return true;
  }
  if (step_ == Step::Swiping) {
    Swipe(input, unscaledTime);
    return true;
  }
  if (tutorial_->IsPanelShown()) {
    ReadPanel(input, unscaledTime);
  } else {
    // Forgets the last panel's time, so that the next one is read for the full delay.
    panelSince_ = -1;
    Play(input, unscaledTime);
  }
  return true;
}

void TutorialBot::ReadPanel(Input& input, double unscaledTime) {
  // A negative value means the panel has only just been seen. One first seen at 10.0 is tapped in
  // the first frame at or after 11.5.
  if (panelSince_ < 0) panelSince_ = unscaledTime;
  if (unscaledTime - panelSince_ < kReadSeconds) return;
  const Button* action = tutorial_->Object().GetComponentInChildren<Button>();
  const Vec2 screenSize{static_cast<float>(engine_.GetScreen().PixelWidth()),
                        static_cast<float>(engine_.GetScreen().PixelHeight())};
  const auto rect = UiLayout::ScreenRect(action->Object(), screenSize);
  // Without a rectangle nothing has changed but the timer, so the tap is tried again next frame.
  if (!rect) return;
  // The count restarts when the scenario changes. The first tap at index 1 makes tries_ 1, which
  // FailsOnPurpose matches; when the panel returns after the loss, the next tap makes it 2 and
  // Play throws again.
  if (tutorial_->currentScenarioIndex != scenarioIndex_) {
    scenarioIndex_ = tutorial_->currentScenarioIndex;
    tries_ = 0;
  }
  ++tries_;
  pressedAt_ = rect->Center();
  input.Press(++finger_, pressedAt_);
  step_ = Step::Tapping;
  panelSince_ = -1;
  nextLook_ = unscaledTime + kReactionSeconds;
}

bool TutorialBot::FailsOnPurpose() const {
  return scenarioIndex_ == kFailedScenarioIndex && tries_ == 1;
}

void TutorialBot::Play(Input& input, double unscaledTime) {
  if (unscaledTime < nextLook_ || FailsOnPurpose()) return;
  // Set before the search, so that a look that finds no pair also waits 0.8 seconds before the
  // next.
  nextLook_ = unscaledTime + kReactionSeconds;
  std::vector<Candidate>& meteors = meteors_;
  TutorialMeteors(engine_.GetWorld(), meteors);
  const Candidate* thrown = nullptr;
  for (const Candidate& meteor : meteors) {
    // The strict comparison keeps the first of two meteors at equal height.
    if (Holdable(meteor) && (!thrown || Height(meteor) < Height(*thrown))) thrown = &meteor;
  }
  if (!thrown) return;
  const Candidate* target = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const Candidate& meteor : meteors) {
    if (meteor.object == thrown->object) continue;
    const bool explosive = meteor.object->CompareTag(GameTags::kExplosionMeteor);
    // Levels must match unless the target is explosive, which is accepted at any level.
    if (!explosive && meteor.data->Level() != thrown->data->Level()) continue;
    // The nearest target wins, with 1000 taken off for an explosive one. An explosive at distance
    // 12 scores -988 and beats a same-level meteor at distance 2.
    const Vec2 offset =
        (meteor.object->GetTransform().Position() - thrown->object->GetTransform().Position()).XY();
    // An explosion meteor comes before any other.
    const float distance = offset.Length() - (explosive ? 1000.0f : 0.0f);
    if (distance < best) {
      best = distance;
      target = &meteor;
    }
  }
  if (target) Throw(input, *thrown->object, *target->object);
}

void TutorialBot::Throw(Input& input, GameObject& thrown, const GameObject& target) {
  pressedAt_ = ScreenOf(thrown);
  const Vec2 toTarget = ScreenOf(target) - pressedAt_;
  // Keeps the direction and fixes the length at 90 pixels: an offset of (30, 40) has length 50, so
  // it is scaled by 1.8 to (54, 72). The two meteors must be at different screen points, as the
  // length is the divisor.
  swipe_ = toTarget * (kSwipePixels / toTarget.Length());
  input.Press(++finger_, pressedAt_);
  swipeFrame_ = 0;
  step_ = Step::Swiping;
}

void TutorialBot::Swipe(Input& input, double unscaledTime) {
  // The press was made in an earlier call. Calls 1 and 2 move the finger to 30 and 60 pixels along
  // the swipe, and call 3 lifts it at 90.
  ++swipeFrame_;
  const float part = static_cast<float>(swipeFrame_) / kSwipeFrames;
  if (swipeFrame_ < kSwipeFrames) {
    input.Move(finger_, pressedAt_ + swipe_ * part);
    return;
  }
  input.Release(finger_, pressedAt_ + swipe_);
  step_ = Step::Looking;
  nextLook_ = unscaledTime + kReactionSeconds;
}

Vec2 TutorialBot::ScreenOf(const GameObject& object) const {
  return Camera::Main(engine_.GetWorld())
      ->WorldToScreenPoint(object.GetTransform().Position())
      .XY();
}

}  // namespace meteors
