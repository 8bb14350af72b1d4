#pragma once

#include <string_view>

namespace meteors {

// The game's screens, each a scene of its own, loaded by these names; the project's scene
// list holds all of them.
struct SceneNames {
  static constexpr std::string_view kMainMenu = "MainMenu";
  static constexpr std::string_view kLevel = "Level";
  static constexpr std::string_view kShop = "Shop";
  static constexpr std::string_view kTutorial = "Tutorial";
  static constexpr std::string_view kCredits = "Credits";
};

}  // namespace meteors
