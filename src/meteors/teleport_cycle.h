#pragma once

#include "platform/base/lifetime.h"
#include "platform/data/data_limits.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/list_with_room.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace meteors {

template <class T>
class TypeBuilder;

// The cycle of an object that jumps sideways to the level's teleport points: a wait, a
// warning during which its sprites blink, a jump to the x of a point other than the one
// of the jump before (keeping its height), and so on. Two timed routines start each other
// in turn, so they go on while the component is disabled (only the blinking stops) and
// end when the object leaves the hierarchy. The teleportation meteor and the green star
// are such objects.
//
// Without a point other than the last one used there is nothing to jump to: the waits go
// on without warnings, so one point gives one jump and none gives none. An object that
// comes back into the hierarchy (the pool hands it out again) starts a fresh cycle, its
// sprites opaque.
class TeleportCycle : public Component {
 public:
  // Seconds of game time before a warning starts.
  float minTeleportDelay = 1.5f;
  float maxTeleportDelay = 3;
  // Blinks per second, as the triangle wave of this rate times the game time.
  float flashingSpeed = 2;
  // Length of the warning, seconds.
  float flashingTime = 3;
  // The point of the latest jump; -1 before the first jump of a cycle.
  int lastPointIndex = -1;
  // The wait drawn at the latest jump, in tenths of a second.
  float waitTillNextPoint = 0;
  bool isFlashing = false;
  // The scene objects tagged "Teleportation_Points" when the component is created (the
  // level has three).
  ListWithRoom<Ref<GameObject>, 8> teleportationPoints;
  // The sprites of the object and its active children when the component is created (the
  // teleporting meteor and the green star have one or two).
  ListWithRoom<Ref<SpriteRenderer>, 8> childrenSpriteRenderers;

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnFrame() override;

  // The editor-set tuning, bound under its own names on each component type.
  template <class T>
  static void DescribeTuning(TypeBuilder<T>& type) {
    type.template Field<&T::minTeleportDelay>("minTeleportDelay")
        .Within(-DataLimits::kSeconds, DataLimits::kSeconds)
        .template Field<&T::maxTeleportDelay>("maxTeleportDelay")
        .Within(-DataLimits::kSeconds, DataLimits::kSeconds)
        .template Field<&T::flashingSpeed>("flashingSpeed")
        .Within(-DataLimits::kRate, DataLimits::kRate)
        .template Field<&T::flashingTime>("flashingTime")
        .Within(-DataLimits::kSeconds, DataLimits::kSeconds);
  }

 protected:
  TeleportCycle() = default;

 private:
  void StartCycle();
  Routine PrepareBeforeTeleport(float delay);
  Routine Teleport(float delay);
  void ResetFlashing();
  bool HasPointToJumpTo() const;
  int DrawPointIndex() const;

  bool cycleStarted = false;
  // A mark living in the frame of the routine now pending: it dies with the routine,
  // also when the engine ends it because the object left the hierarchy, which no handler
  // reports while the component is disabled.
  LifetimeTable::Id pendingRoutine;
};

}  // namespace meteors
