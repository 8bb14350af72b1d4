#pragma once

#include <string>
#include <vector>

#include "platform/math/vec2.h"

namespace meteors {

// What assets/project.json sets besides the tag and layer tables.
struct ProjectSettings {
  // The scene opened at start-up comes first.
  std::vector<std::string> scenes;
  double physicsStep = 0.02;
  double maximumFrameTime = 0.1;
  Vec2 gravity{0.0f, -9.81f};
};

}  // namespace meteors
