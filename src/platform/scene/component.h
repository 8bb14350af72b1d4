#pragma once

#include <string_view>

#include "platform/base/lifetime.h"
#include "platform/scene/contact.h"
#include "platform/time/routine.h"

namespace meteors {

struct TypeInfo;
class AudioDevice;
class Clock;
class GameObject;
class Input;
class PhysicsWorld;
class PlatformServices;
class Random;
class SceneLoader;
class Screen;
class Transform;
class World;

// A behaviour attached to a scene object. The engine calls its handlers at these moments:
//  - OnCreate: once per lifetime, inside the creating call when the object is active in
//    the hierarchy, otherwise at the object's first activation. OnEnable follows at once
//    when the component is enabled.
//  - OnEnable / OnDisable: whenever the component becomes (or stops being) enabled on an
//    object active in the hierarchy; OnDisable also at destruction and scene unload.
//  - OnStart: once, while enabled, before the first physics-step or frame handler. It runs
//    at the start of the frame after the component was created (or first enabled).
//  - OnPhysicsStep / OnFrame: every fixed step / every frame, while enabled.
//  - OnContactBegin / OnTriggerBegin: after a physics step, also while disabled.
//  - OnFocusChanged / OnPauseChanged: the application lost or regained the foreground.
//  - OnDestroy: when the object is removed at the end of the frame (created ones only).
// A destroyed component, or one removed at run time, gets no further call of any kind.
class Component : public Tracked {
 public:
  Component() = default;
  // Copies are made from templates: only the enabled flag and the fields of the derived
  // class travel; ownership and lifecycle state start afresh.
  Component(const Component& other) : Tracked(other), enabled_(other.enabled_) {}
  virtual ~Component() = default;

  GameObject& Object() const { return *owner_; }
  Transform& GetTransform() const;
  const TypeInfo& Type() const { return *type_; }
  std::string_view TypeName() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // The world the object is in, and what the component reaches through it of the engine
  // that owns it (see Facilities). Asked of a component in no world, each of them throws
  // std::logic_error.
  World& GetWorld() const;
  // nullptr when the world has no sound device: what would play there plays nothing.
  AudioDevice* GetAudioDevice() const;
  Clock& GetClock() const;
  Input& GetInput() const;
  PhysicsWorld& GetPhysics() const;
  Random& GetRandom() const;
  SceneLoader& GetSceneLoader() const;
  Screen& GetScreen() const;
  PlatformServices& GetServices() const;

  // Starts a timed routine owned by this component's scene object; its first segment
  // runs inside this call, up to its first wait. On an object that is not active in the
  // hierarchy the routine does not run at all.
  void StartRoutine(Routine routine);
  // Calls one of this component's operations by name after `seconds` of game time.
  // The call survives deactivation and disabling and is dropped when the object dies.
  void Invoke(std::string_view operation, float seconds);

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}
  // The default handlers mark the component so the engine stops calling them.
  virtual void OnFrame() { needsFrames_ = false; }
  virtual void OnPhysicsStep() { needsPhysicsSteps_ = false; }
  virtual void OnContactBegin(const Contact&) {}
  virtual void OnTriggerBegin(const TriggerContact&) {}
  virtual void OnFocusChanged(bool /*hasFocus*/) {}
  virtual void OnPauseChanged(bool /*paused*/) {}
  virtual void OnDestroy() {}

 protected:
  // As the copy: a component reused for a new copy of a template starts its life afresh
  // on the same object, with the other's enabled flag.
  Component& operator=(const Component& other);

 private:
  friend class GameObject;
  friend class World;
  friend class CopyRecycler;

  // Told as the world takes the component off its object at run time, its handles dying.
  virtual void OnRemoved() {}

  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enableDelivered_ = false;  // the last handler delivered was OnEnable
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool awaitingStart_ = false;
  bool removed_ = false;
  bool needsFrames_ = true;
  bool needsPhysicsSteps_ = true;
};

}  // namespace meteors

#include "platform/scene/game_object.h"

namespace meteors {

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace meteors
