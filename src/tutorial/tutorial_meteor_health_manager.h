#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace meteors {

template <class T>
class TypeBuilder;
class MeteorData;

// The tutorial meteor's health: damage cracks it or, at 0 or less, runs the tutorial death
// handler, which hides the meteor instead of scoring and pooling it. It replaces the
// level's MeteorHealthManager on its object when created. A hidden meteor takes no
// damage, so a meteor dies once whatever reaches it in the same step.
class TutorialMeteorHealthManager : public Component {
 public:
  // The MeteorData of this object, found before the first frame.
  Ref<MeteorData> meteorData;

  void OnCreate() override;
  void OnStart() override;
  void ManageHealth(int damage);

  static void Describe(TypeBuilder<TutorialMeteorHealthManager>& type);
};

}  // namespace meteors
