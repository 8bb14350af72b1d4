#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/game_object.h"

namespace meteors {

class Camera;

// A scene read from its file and not yet active: detached, inert object trees. Reading
// may happen away from the main thread; activation happens on it.
struct SceneData {
  std::string name;
  std::vector<std::unique_ptr<GameObject>> roots;

  // The camera that will be the main one once the scene is active, if it has one.
  const Camera* MainCamera() const;
};

}  // namespace meteors
