#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"
#include "tutorial/tutorial_scenario_name.h"

namespace meteors {

template <class T>
class TypeBuilder;
class MeteorData;
class TutorialMeteorHealthManager;

// What a contact does to a tutorial meteor: as in the level (a thrown meteor exchanges
// damage with it; the shield, the black hole's centre and the ground base break it; a
// destroyer area takes it out), but nothing scores, a finished meteor is only hidden,
// and the contacts that decide its scenario fire the runner's events, through the
// TutorialTrigger on this object, `tutorialInvokeDelay` seconds of game time later:
//  - "Basic Controls" passes when a thrown meteor strikes one of its meteors;
//  - "Meteor Sizes", "Solid Meteors" and "Meteor Types" pass when a meteor breaks and no
//    tutorial meteor is left in play;
//  - "Collectables" passes when a meteor breaks on a shield or black hole with no
//    power-up pickup left in play;
//  - every scenario restarts when a meteor drops into a destroyer area.
// A meteor that breaks on the ground base never passes its scenario: the base restarts
// it, and the player who let a meteor through has to try again.
// It replaces the level's MeteorColliderController on its object when created.
class TutorialMeteorCollider : public Component {
 public:
  TutorialScenarioName tutorialScenarioName;
  float tutorialInvokeDelay = 2;
  // Both on this object, found before the first frame.
  Ref<TutorialMeteorHealthManager> healthManager;
  Ref<MeteorData> meteorData;
  // The break effect of the skin at death.
  const Template* meteorPiecesEffect = nullptr;

  void OnCreate() override;
  void OnStart() override;
  void OnContactBegin(const Contact& contact) override;
  void OnTriggerBegin(const TriggerContact& contact) override;

  // The break effect, then the blast of an explosion meteor or the meteor hidden. Only a
  // death that `mayPass` can pass a scenario.
  void DeathHandler(bool mayPass = true);
  void TriggerNextScenario();
  void TriggerRestartScenario();
  // Whether a tutorial meteor, or a power-up pickup, is active in the loaded scenes.
  bool DoesOtherMeteorsExists() const;
  bool DoesPowerUpsExists() const;

  static void Describe(TypeBuilder<TutorialMeteorCollider>& type);

 private:
  void BreakOn(const GameObject& breaker);
  bool PassesWhenLastBroken() const;
  // The delayed call of the event, announced as it is made.
  void ScheduleNextScenario();
  void ScheduleRestartScenario();
};

}  // namespace meteors
