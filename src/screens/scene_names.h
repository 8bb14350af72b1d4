#pragma once

#include "platform/scene/project_name.h"

namespace meteors {

// The game's screens, each a scene of its own, loaded by these names. Loading a project
// whose scene list lacks one of them fails, naming it.
struct SceneNames {
  static inline const ProjectScene kMainMenu{"MainMenu"};
  static inline const ProjectScene kLevel{"Level"};
  static inline const ProjectScene kShop{"Shop"};
  static inline const ProjectScene kTutorial{"Tutorial"};
  static inline const ProjectScene kCredits{"Credits"};
};

}  // namespace meteors
