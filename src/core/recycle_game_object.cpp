#include "core/recycle_game_object.h"

#include "platform/data/type_builder.h"

namespace meteors {

namespace {
const TypeRegistration<RecycleGameObject> registration;
}  // namespace

void RecycleGameObject::OnCreate() {
  // A copy arrives with the list of its template, which points at the template's own
  // components.
  recycleComponents.clear();
  Object().GetComponents(recycleComponents);
}

void RecycleGameObject::Restart() {
  Object().SetActive(true);
  for (IRecycle* component : recycleComponents) component->Restart();
}

void RecycleGameObject::Shutdown() {
  Object().SetActive(false);
  for (IRecycle* component : recycleComponents) component->Shutdown();
}

}  // namespace meteors
