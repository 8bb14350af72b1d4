#pragma once

#include "platform/scene/component.h"
#include "platform/scene/template.h"

namespace meteors {

template <class T>
class TypeBuilder;

// The tutorial's ground base: stretched over the screen's width as the level's, it sets
// off an explosion where a meteor strikes and restarts the scenario
// `tutorialInvokeDelay` seconds of game time later, through the TutorialTrigger on its
// object, instead of losing the level. It replaces the level's
// GroundBaseColliderController on its object when created.
class TutorialBaseCollider : public Component {
 public:
  static constexpr float kExplosionHeightAboveMeteor = 2;

  float tutorialInvokeDelay = 2;
  const Template* explosion = nullptr;

  void OnCreate() override;
  void OnStart() override;
  void OnContactBegin(const Contact& contact) override;
  void TriggerRestartScenario();

  static void Describe(TypeBuilder<TutorialBaseCollider>& type);

 private:
  void ResizeColliderToScreenWidth();
  void ExplodeBase(const GameObject& meteor);
};

}  // namespace meteors
