/*
 * Gives a behaviour its way to the engine: each engine getter goes from the component to its
 * object, then to that object's world and on to the world's facilities, so a component stores no
 * engine pointer of its own. SetEnabled, StartRoutine and Invoke hand work to the same world and
 * skip that step when there is none, whereas the getters throw.
 */
#include "platform/scene/component.h"

#include <stdexcept>
#include <string>

#include "platform/base/log.h"
#include "platform/scene/type_info.h"
#include "platform/scene/world.h"

namespace meteors {

// owner_ and type_ are not touched here; CopyRecycler::Reset sets both itself once the type's
// reset has run. The two needs flags return to true, so a default OnFrame or OnPhysicsStep clears
// its flag again when first called.
Component& Component::operator=(const Component& other) {
  Tracked::operator=(other);
  enableDelivered_ = false;
  enabled_ = other.enabled_;
  created_ = false;
  started_ = false;
  awaitingStart_ = false;
  removed_ = false;
  needsFrames_ = true;
  needsPhysicsSteps_ = true;
  return *this;
}

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

std::string_view Component::TypeName() const {
  return type_ ? std::string_view(type_->name) : std::string_view("Component");
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The new flag is already stored when the world is told. In no world, only the flag changes.
  if (World* world = owner_ ? owner_->GetWorld() : nullptr) world->Refresh(*this);
}

// Reads what was last delivered, not enabled_: a component enabled on an inactive object answers
// false.
bool Component::IsActiveAndEnabled() const { return enableDelivered_; }

World& Component::GetWorld() const {
  World* world = owner_ ? owner_->GetWorld() : nullptr;
  if (!world) {
    throw std::logic_error(std::string(TypeName()) +
                           " reaches for its world, and its object is in none");
  }
  return *world;
}

AudioDevice* Component::GetAudioDevice() const { return GetWorld().GetFacilities().audioDevice; }

Clock& Component::GetClock() const { return GetWorld().GetFacilities().GetClock(); }

Input& Component::GetInput() const { return GetWorld().GetFacilities().GetInput(); }

PhysicsWorld& Component::GetPhysics() const { return GetWorld().GetFacilities().GetPhysics(); }

Random& Component::GetRandom() const { return GetWorld().GetFacilities().GetRandom(); }

SceneLoader& Component::GetSceneLoader() const {
  return GetWorld().GetFacilities().GetSceneLoader();
}

Screen& Component::GetScreen() const { return GetWorld().GetFacilities().GetScreen(); }

PlatformServices& Component::GetServices() const {
  return GetWorld().GetFacilities().GetServices();
}

void Component::StartRoutine(Routine routine) {
  if (World* world = owner_ ? owner_->GetWorld() : nullptr) {
    world->StartRoutine(*owner_, std::move(routine));
  }
}

void Component::Invoke(std::string_view operation, float seconds) {
  // The name is looked up now, so an unknown one is logged at the call and not after the delay. A
  // component without a type record finds no operation.
  const Operation* op = type_ ? type_->FindOperation(operation) : nullptr;
  if (!op || op->ParameterKind() != Operation::Parameter::None) {
    Log::Error(std::string(TypeName()) + " has no operation '" + std::string(operation) +
               "' without arguments to call later");
    return;
  }
  if (World* world = owner_ ? owner_->GetWorld() : nullptr) world->CallLater(*this, *op, seconds);
}

}  // namespace meteors
