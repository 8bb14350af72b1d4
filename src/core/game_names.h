#pragma once

#include <array>

#include "platform/scene/project_name.h"

namespace meteors {

// The tags, layers and scenes of the project (assets/project.json) that the game's code
// relies on, each named here once. Loading a project that lacks one of them fails, naming
// it; an object's tag or layer is compared by id.
struct GameTags {
  static inline const ProjectTag kNormalMeteor{"NormalMeteor"};
  static inline const ProjectTag kRicochetMeteor{"RicochetMeteor"};
  static inline const ProjectTag kExplosionMeteor{"ExplosionMeteor"};
  static inline const ProjectTag kTeleportationMeteor{"TeleportationMeteor"};
  static inline const ProjectTag kGroundBase{"Ground_Base"};
  static inline const ProjectTag kShieldObject{"Shield_Object"};
  static inline const ProjectTag kBlackHoleCenter{"Black_Hole_Center"};
  // The star the spawner always drops in the middle of the view.
  static inline const ProjectTag kBlueStar{"BlueStar"};
  // The other two stars: only the bot tells them apart from other pickups.
  static inline const ProjectTag kYellowStar{"YellowStar"};
  static inline const ProjectTag kGreenStar{"GreenStar"};
  // The level's teleport points; only their x is used.
  static inline const ProjectTag kTeleportationPoints{"Teleportation_Points"};
  // The power-up pickups; each tag names the power-up it gives.
  static inline const ProjectTag kBlackHole{"BlackHole"};
  static inline const ProjectTag kShield{"Shield"};
  static inline const ProjectTag kSuperMeteor{"SuperMeteor"};
  // The people's spawn points along the ground base and the markers beyond the screen
  // edges that take them out.
  static inline const ProjectTag kPplSpawnPnt{"PPL_SPAWN_PNT"};
  static inline const ProjectTag kPplRightDestroyer{"PPL_Right_Destroyer"};
  static inline const ProjectTag kPplLeftDestroyer{"PPL_Left_Destroyer"};
  // Every walking person; scenery that nothing in the game touches.
  static inline const ProjectTag kPerson{"Person"};
  // The blast an explosion meteor leaves behind.
  static inline const ProjectTag kExplosion{"Explosion"};
  // The chosen shop item of each kind; the shop's other items are "Untagged".
  static inline const ProjectTag kActiveThemeItem{"ActiveThemeItem"};
  static inline const ProjectTag kActiveMeteorItem{"ActiveMeteorItem"};
  static inline const ProjectTag kUntagged{"Untagged"};

  // The four meteor kinds, in the order they are unlocked.
  static constexpr std::array<const ProjectTag*, 4> kMeteorKinds{
      &kNormalMeteor, &kRicochetMeteor, &kExplosionMeteor, &kTeleportationMeteor};
  static constexpr std::array<const ProjectTag*, 3> kStarKinds{&kYellowStar, &kGreenStar,
                                                               &kBlueStar};
};

struct GameLayers {
  // A meteor in play, falling or held.
  static inline const ProjectLayer kMeteors{"Meteors"};
  static inline const ProjectLayer kThrownMeteor{"Thrown_Meteor"};
  // Trigger areas that take meteors out of play.
  static inline const ProjectLayer kDestroyers{"Destroyers"};
  // The colliders along the sides of the view that the ricochet meteor bounces on.
  static inline const ProjectLayer kScreenBounds{"Screen_Bounds"};
};

// The game's screens, each a scene of its own, loaded by these names.
struct SceneNames {
  static inline const ProjectScene kMainMenu{"MainMenu"};
  static inline const ProjectScene kLevel{"Level"};
  static inline const ProjectScene kShop{"Shop"};
  static inline const ProjectScene kTutorial{"Tutorial"};
  static inline const ProjectScene kCredits{"Credits"};
};

}  // namespace meteors
