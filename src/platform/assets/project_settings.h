#pragma once

#include <string>
#include <vector>

#include "platform/math/vec2.h"

namespace meteors {

// What assets/project.json sets besides the tag and layer tables.
struct ProjectSettings {
  // The scenes this program opens, the one opened at start-up first: the project's
  // "scenes", then, in a development program only, its "developmentScenes".
  std::vector<std::string> scenes;
  double physicsStep = 0.02;
  double maximumFrameTime = 0.1;
  Vec2 gravity{0.0f, -9.81f};
  // The privacy control's page when it is on the web, an http or https address checked
  // when read; empty (the key left out) for the page among the assets.
  std::string privacyPolicyAddress;
};

}  // namespace meteors
