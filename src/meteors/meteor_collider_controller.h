#pragma once

#include "core/i_recycle.h"
#include "platform/scene/component.h"
#include "platform/scene/contact.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"

namespace meteors {

template <class T>
class TypeBuilder;

class MeteorData;
class MeteorHealthManager;

// What a contact does to a meteor. Struck by a thrown meteor, the two exchange damage,
// each taking the other's power; the struck meteor's handler drives it, so a thrown and
// a falling meteor deal it once each way, and two thrown meteors twice. The shield, the
// black hole's centre and the ground base break it at once; a destroyer area puts it away
// without effect, score or sound.
//
// A meteor is out of play from its death, or its putting away, until the pool hands it
// out again. Contacts of the same physics step can still reach it then (a thrown meteor
// that breaks on one of two meteors it strikes at once meets the second as well): it
// still deals its power, but takes no damage, makes no sound and never dies twice, so one
// life gives one break effect and one score.
class MeteorColliderController : public Component, public IRecycle {
 public:
  // Both on this object, found before the first frame.
  Ref<MeteorHealthManager> healthManager;
  Ref<MeteorData> meteorData;
  // The break effect of the skin at the last death.
  const Template* meteorPiecesEffect = nullptr;

  void OnStart() override;

  static void Describe(TypeBuilder<MeteorColliderController>& type);
  void OnContactBegin(const Contact& contact) override;
  void OnTriggerBegin(const TriggerContact& contact) override;

  // Break effect, score, then back to the pool; an explosion meteor explodes on its way
  // there.
  void DeathHandler();
  bool IsOutOfPlay() const { return isOutOfPlay; }

  void Restart() override;
  void Shutdown() override {}

 private:
  void ExchangeDamage(GameObject& thrown);

  bool isOutOfPlay = false;
};

}  // namespace meteors
