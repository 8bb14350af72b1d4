#pragma once

#include <vector>

#include "platform/math/vec3.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"
#include "platform/time/routine.h"

namespace meteors {

template <class T>
class TypeBuilder;

// Development only: keeps the main camera's view full of falling, spinning meteors of
// every size, solid and not, so their look and motion can be seen at any screen size.
// Meteors come from their pool at a random x above the view and go back to it once they
// are below it; at the start the view is filled at once, at random heights inside it.
class SandboxMeteorSpawner : public Component {
 public:
  const Template* meteorTemplate = nullptr;
  float spawnInterval = 0.6f;
  int startingMeteors = 12;
  float speedMin = 1;
  float speedMax = 3;
  // Percentage of solid meteors.
  float solidChance = 35;
  // World units kept between the view's edges and a meteor's centre, so meteors appear
  // and leave whole.
  float edgeMargin = 0.8f;

  void OnStart() override;
  void OnFrame() override;

  static void Describe(TypeBuilder<SandboxMeteorSpawner>& type);

 private:
  Routine SpawnMeteors();
  void SpawnMeteor(float y);

  std::vector<Ref<GameObject>> falling_;
};

}  // namespace meteors
