#pragma once

#include "meteors/meteor_data.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace meteors {

// Applies damage to the meteor's record and chooses between the cracked look and death.
class MeteorHealthManager : public Component {
 public:
  // The MeteorData of this object, found before the first frame.
  Ref<MeteorData> meteorData;

  void OnStart() override;
  // Health below 1 (exactly 0 included) runs the death handler; the break sound plays
  // either way.
  void ManageHealth(int damage);

  static void Describe(TypeBuilder<MeteorHealthManager>& type);
};

}  // namespace meteors
