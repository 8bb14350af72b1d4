#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/game_object.h"

namespace meteors {

// A scene read from its file and not yet active: detached, inert object trees. Reading
// may happen away from the main thread; activation happens on it.
struct SceneData {
  std::string name;
  std::vector<std::unique_ptr<GameObject>> roots;
};

}  // namespace meteors
