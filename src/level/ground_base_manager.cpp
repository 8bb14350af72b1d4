/*
 * Reads the saved theme when the object is created and spawns the matching world template,
 * unrotated, at the origin. LoadGroundBase pairs theme names with templates by index alone, so a
 * theme added, removed or moved in one array needs the same change in the other.
 */
#include "level/ground_base_manager.h"

#include <string>

#include "platform/data/type_builder.h"
#include "platform/scene/world.h"
#include "progress/game_information.h"

namespace meteors {

namespace {

const TypeRegistration<GroundBaseManager> registration;

constexpr Vec3 kWorldOrigin{0, 0, 0};
constexpr float kNoRotation = 0;

}  // namespace

void GroundBaseManager::Describe(TypeBuilder<GroundBaseManager>& type) {
  // Finds the game information, which cannot work made on demand.
  type.NeedsInScene<GameInformation>();
  type.Field<&GroundBaseManager::worlds>("worlds").Required();
}

void GroundBaseManager::OnCreate() {
  Singleton::OnCreate();
  InitializeLevel();
}

void GroundBaseManager::InitializeLevel() {
  const std::string theme = GameInformation::Instance(GetWorld()).LoadCurrentTheme();
  Object().GetWorld()->Instantiate(*LoadGroundBase(theme), kWorldOrigin, kNoRotation);
}

const Template* GroundBaseManager::LoadGroundBase(std::string_view currentTheme) const {
  // "Snow Theme" matches at index 3 and returns worlds[3].
  for (std::size_t i = 0; i < kThemeNames.size(); ++i) {
    if (currentTheme == kThemeNames[i]) return worlds[i];
  }
  return worlds[0];
}

}  // namespace meteors
