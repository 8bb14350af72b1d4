/*
 * Keeps people coming for as long as its routine runs. The spawn points are gathered on creation,
 * because OnStart already reserves room on them before it starts the routine. Each turn then takes
 * a person from a pool, puts it at a random point and sets its direction, mirroring and drawing
 * order to suit that point.
 */
#include "level/people_spawner.h"

#include <algorithm>

#include "core/game_names.h"
#include "core/game_pool_object_utility.h"
#include "level/person_controller.h"
#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/math/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"

namespace meteors {

namespace {

const TypeRegistration<PeopleSpawner> registration;

constexpr float kNoRotation = 0;

}  // namespace

void PeopleSpawner::Describe(TypeBuilder<PeopleSpawner>& type) {
  // Picks among the first spawn points found by tag, and draws people in a point's lane.
  type.NeedsTaggedInScene<SpriteRenderer>(GameTags::kPplSpawnPnt, kUsedEntries);
  type.Field<&PeopleSpawner::people>("people")
      .Required()
      .AtLeast(kUsedEntries)
      .TargetRequires<PersonController>()
      .TargetRequires<SpriteRenderer>()
      .Field<&PeopleSpawner::spawnDelay>("spawnDelay")
      .Within(-DataLimits::kSeconds, DataLimits::kSeconds)
      .Field<&PeopleSpawner::personPoolSize>("personPoolSize")
      .Within(0, GamePoolObjectUtility::kMostCopiesFilled)
      .NeedsMainCamera();
}

void PeopleSpawner::OnCreate() {
  mainCamera = Camera::Main(GetWorld());
  std::vector<GameObject*> found;
  Object().GetWorld()->FindAllWithTag(GameTags::kPplSpawnPnt, found);
  spawnPositions.assign(found.begin(), found.end());
}

void PeopleSpawner::OnStart() {
  const std::size_t used = std::min<std::size_t>(kUsedEntries, people.size());
  for (std::size_t i = 0; i < used; ++i)
    GamePoolObjectUtility::Fill(GetWorld(), people[i], personPoolSize);
  // A person walks as a child of its spawn point.
  const auto walkers = static_cast<std::size_t>(personPoolSize) * used;
  // A point may be picked every time, so each gets room for all the pooled people: 4 copies of 3
  // designs reserve 12 more places.
  for (const Ref<GameObject>& point : spawnPositions) {
    if (point) point->ReserveChildren(point->ChildCount() + walkers);
  }
  StartRoutine(SpawnPeople());
}

Routine PeopleSpawner::SpawnPeople() {
  for (;;) {
    SpawnPerson();
    co_await WaitForSeconds(spawnDelay);
  }
}

void PeopleSpawner::SpawnPerson() {
  Random& random = GetRandom();
  // Both picks rely on Describe having demanded at least kUsedEntries designs and tagged points.
  const Template* design = people[static_cast<std::size_t>(random.Range(0, kUsedEntries))];
  GameObject& spawnPoint = *spawnPositions[static_cast<std::size_t>(random.Range(0, kUsedEntries))];
  GameObject& person = GamePoolObjectUtility::Instantiate(
      GetWorld(), design, spawnPoint.GetTransform().Position(), kNoRotation);
  person.SetParent(&spawnPoint, true);

  auto& controller = *person.GetComponent<PersonController>();
  // The direction is worked out from where the person stands, so this has to follow the placing at
  // the spawn point.
  controller.SetDirection(PersonDirection(person));
  auto& picture = *person.GetComponent<SpriteRenderer>();
  // The pictures face right, so only a person walking left is mirrored.
  picture.flipX = !controller.Direction();
  picture.sortingOrder = spawnPoint.GetComponent<SpriteRenderer>()->sortingOrder;
}

bool PeopleSpawner::PersonDirection(const GameObject& person) const {
  // With the camera at x 0, a person at -9 walks right, and one at 0 or 9 walks left.
  return person.GetTransform().Position().x < mainCamera->GetTransform().Position().x;
}

}  // namespace meteors
