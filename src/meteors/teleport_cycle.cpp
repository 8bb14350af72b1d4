#include "meteors/teleport_cycle.h"

#include "core/game_names.h"
#include "core/triangle_wave.h"
#include "platform/math/random.h"
#include "platform/math/rounding.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace meteors {

namespace {

constexpr int kNoPoint = -1;

}  // namespace

void TeleportCycle::OnCreate() {
  // The lookups' lists keep their room from one copy to the next.
  static std::vector<SpriteRenderer*> sprites;
  static std::vector<GameObject*> points;
  sprites.clear();
  Object().GetComponentsInChildren(sprites);
  childrenSpriteRenderers.assign(sprites.begin(), sprites.end());
  points.clear();
  GetWorld().FindAllWithTag(GameTags::kTeleportationPoints, points);
  teleportationPoints.assign(points.begin(), points.end());
}

void TeleportCycle::OnEnable() {
  // Back in the hierarchy (reused by the pool), the old cycle ended with its routines;
  // re-enabled within one life (a released meteor), it is still pending.
  if (!cycleStarted || LifetimeTable::IsLive(pendingRoutine)) return;
  ResetFlashing();
  lastPointIndex = kNoPoint;
  StartCycle();
}

void TeleportCycle::OnStart() { StartCycle(); }

void TeleportCycle::OnFrame() {
  if (!isFlashing) return;
  const double gameTime = GetClock().GameTime();
  const float alpha = TriangleWave(static_cast<float>(flashingSpeed * gameTime));
  for (const Ref<SpriteRenderer>& sprite : childrenSpriteRenderers)
    sprite->color = {1, 1, 1, alpha};
}

void TeleportCycle::StartCycle() {
  cycleStarted = true;
  StartRoutine(PrepareBeforeTeleport(GetRandom().Range(minTeleportDelay, maxTeleportDelay)));
}

Routine TeleportCycle::PrepareBeforeTeleport(float delay) {
  const Tracked pending;
  pendingRoutine = pending.LifetimeId();
  co_await WaitForSeconds(delay);
  // A warning always ends in a jump.
  if (HasPointToJumpTo()) isFlashing = true;
  StartRoutine(Teleport(flashingTime));
}

Routine TeleportCycle::Teleport(float delay) {
  const Tracked pending;
  pendingRoutine = pending.LifetimeId();
  co_await WaitForSeconds(delay);
  if (HasPointToJumpTo()) {
    const int index = DrawPointIndex();
    ResetFlashing();
    GetTransform().SetPositionX(
        teleportationPoints[static_cast<std::size_t>(index)]->GetTransform().Position().x);
    lastPointIndex = index;
  }
  waitTillNextPoint = RoundToTenths(GetRandom().Range(minTeleportDelay, maxTeleportDelay));
  StartRoutine(PrepareBeforeTeleport(waitTillNextPoint));
}

void TeleportCycle::ResetFlashing() {
  isFlashing = false;
  for (const Ref<SpriteRenderer>& sprite : childrenSpriteRenderers) sprite->color = Color::White();
}

bool TeleportCycle::HasPointToJumpTo() const {
  const auto count = teleportationPoints.size();
  return count > 1 || (count == 1 && lastPointIndex == kNoPoint);
}

int TeleportCycle::DrawPointIndex() const {
  const int count = static_cast<int>(teleportationPoints.size());
  int index = GetRandom().Range(0, count);
  if (lastPointIndex == kNoPoint) return index;
  // The first draw is thrown away, as are the ones that repeat the last point.
  do {
    index = GetRandom().Range(0, count);
  } while (index == lastPointIndex);
  return index;
}

}  // namespace meteors
