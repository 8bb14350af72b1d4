#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "platform/scene/game_object.h"

namespace meteors::testing {

// The descendant of `root` at a path of child names, "Pause Menu/Panel/Resume Button"; a
// failure of the test, and `root`, when nothing is there.
inline GameObject& ObjectAtPath(GameObject& root, std::string_view path) {
  GameObject* object = &root;
  std::size_t start = 0;
  while (object && start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    object = object->FindChild(path.substr(start, slash - start));
    start = slash + 1;
  }
  if (object) return *object;
  ADD_FAILURE() << "no object " << path;
  return root;
}

}  // namespace meteors::testing
