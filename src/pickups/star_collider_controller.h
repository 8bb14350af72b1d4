#pragma once

#include "pickups/star_data.h"
#include "platform/scene/component.h"
#include "platform/scene/contact.h"
#include "platform/scene/ref.h"

namespace meteors {

template <class T>
class TypeBuilder;

// Collects its star when a thrown meteor passes through the star's trigger area or the
// black hole pulls the star into its centre; a meteor that is only held, another pickup or
// anything else passes by. The star goes back to its pool at once, so a second meteor
// entering in the same physics step finds it gone.
class StarColliderController : public Component {
 public:
  // On this object, found before the first frame.
  Ref<StarData> starData;

  void OnStart() override;

  static void Describe(TypeBuilder<StarColliderController>& type);
  void OnTriggerBegin(const TriggerContact& contact) override;

 private:
  // Reward, effect, sound, its "+N" where the level shows one, then back to the pool.
  void CollectStar();
};

}  // namespace meteors
