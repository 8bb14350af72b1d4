#pragma once

#include <array>
#include <string_view>

#include "core/singleton.h"
#include "platform/scene/template.h"

namespace meteors {

template <class T>
class TypeBuilder;

// Places the world of the theme chosen in the shop when the level starts. The theme is
// read once per load of the level, so a theme chosen in the shop shows at the next load.
class GroundBaseManager : public Singleton<GroundBaseManager> {
 public:
  // The theme names as saved under "Current Theme", in the order of `worlds`.
  static constexpr std::array<std::string_view, 9> kThemeNames = {
      "City Theme",   "Western Theme", "Fairy Theme", "Snow Theme",   "Pirates Theme",
      "Spooky Theme", "Desert Theme",  "Night Theme", "Holiday Theme"};

  // One world template per theme, in the order of kThemeNames.
  std::array<const Template*, kThemeNames.size()> worlds{};

  void OnCreate() override;

  static void Describe(TypeBuilder<GroundBaseManager>& type);

 private:
  void InitializeLevel();
  // Exact names only; any other name, an empty one included, gets the first world.
  const Template* LoadGroundBase(std::string_view currentTheme) const;
};

}  // namespace meteors
