/*
 * Spawns meteors over the camera's view and gives back those that have dropped out of it. OnStart
 * fills the view and then starts the routine that adds one above the top edge per interval; both
 * go through SpawnMeteor, which records the meteor in falling_. OnFrame goes through that list and
 * returns what is below the view to the pool. The routine, SpawnMeteor and OnFrame each read the
 * camera again, so they follow a view that moves or changes size.
 */
#include "sandbox/sandbox_meteor_spawner.h"

#include <algorithm>

#include "core/game_pool_object_utility.h"
#include "meteors/meteor_data.h"
#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/math/random.h"
#include "platform/render/camera.h"

namespace meteors {

namespace {

const TypeRegistration<SandboxMeteorSpawner> registration;

constexpr int kLevelCount = 3;
constexpr float kPercent = 100;

}  // namespace

void SandboxMeteorSpawner::Describe(TypeBuilder<SandboxMeteorSpawner>& type) {
  type.Field<&SandboxMeteorSpawner::meteorTemplate>("meteorTemplate")
      .Required()
      .TargetRequires<MeteorData>()
      .Field<&SandboxMeteorSpawner::spawnInterval>("spawnInterval")
      .Within(-DataLimits::kSeconds, DataLimits::kSeconds)
      .Field<&SandboxMeteorSpawner::startingMeteors>("startingMeteors")
      .Within(0, GamePoolObjectUtility::kMostCopiesFilled)
      .Field<&SandboxMeteorSpawner::speedMin>("speedMin")
      .Within(-DataLimits::kSpeed, DataLimits::kSpeed)
      .Field<&SandboxMeteorSpawner::speedMax>("speedMax")
      .Within(-DataLimits::kSpeed, DataLimits::kSpeed)
      .Field<&SandboxMeteorSpawner::solidChance>("solidChance")
      .Within(-DataLimits::kChance, DataLimits::kChance)
      .Field<&SandboxMeteorSpawner::edgeMargin>("edgeMargin")
      .Within(-DataLimits::kWorldExtent, DataLimits::kWorldExtent);
}

void SandboxMeteorSpawner::OnStart() {
  const CameraView view = Camera::MainView(GetWorld());
  Random& random = GetRandom();
  // orthographicSize is half the view's height: with the camera at y 0, a size of 5 and a margin
  // of 0.8, the starting heights are drawn between -5 and 5.8.
  const float bottom = view.position.y - view.orthographicSize;
  const float top = view.position.y + view.orthographicSize + edgeMargin;
  for (int i = 0; i < startingMeteors; ++i) SpawnMeteor(random.Range(bottom, top));
  StartRoutine(SpawnMeteors());
}

Routine SandboxMeteorSpawner::SpawnMeteors() {
  for (;;) {
    co_await WaitForSeconds(spawnInterval);
    const CameraView view = Camera::MainView(GetWorld());
    SpawnMeteor(view.position.y + view.orthographicSize + edgeMargin);
  }
}

void SandboxMeteorSpawner::SpawnMeteor(float y) {
  const CameraView view = Camera::MainView(GetWorld());
  Random& random = GetRandom();
  // A half width of 3 with a margin of 0.8 gives a band of 2.2 to each side. In a view narrower
  // than the margins the band is held at 0, which puts meteors at the camera's x instead of
  // turning the range's ends round.
  const float halfBand = std::max(0.0f, view.HalfWidth() - edgeMargin);
  const float x = view.position.x + random.Range(-halfBand, halfBand);
  GameObject& meteor = GamePoolObjectUtility::Instantiate(GetWorld(), meteorTemplate, {x, y, 0}, 0);
  const auto level = static_cast<MeteorData::MeteorLevel>(random.Range(0, kLevelCount));
  // The draw is scaled to a percentage: at a solidChance of 35, 0.2 becomes 20 and gives a solid
  // meteor, 0.5 becomes 50 and does not.
  const bool isSolid = kPercent * random.Value01() < solidChance;
  // Used without a null test because Describe requires the template to have a MeteorData.
  meteor.GetComponent<MeteorData>()->InitializeMeteor(level, random.Range(speedMin, speedMax),
                                                      isSolid);
  falling_.emplace_back(&meteor);
}

void SandboxMeteorSpawner::OnFrame() {
  const CameraView view = Camera::MainView(GetWorld());
  const float below = view.position.y - view.orthographicSize - edgeMargin;
  std::erase_if(falling_, [below](const Ref<GameObject>& meteor) {
    // A meteor that is gone or was switched off elsewhere is only dropped from the list, so it is
    // not given back a second time.
    if (!meteor || !meteor->ActiveSelf()) return true;
    if (meteor->GetTransform().Position().y >= below) return false;
    GamePoolObjectUtility::Destroy(*meteor);
    return true;
  });
}

}  // namespace meteors
