#pragma once

#include <memory>
#include <string>

#include "platform/scene/game_object.h"

namespace meteors {

// A stored object tree from which copies are made. It lives for the whole run, outside
// every scene: no handler ever runs on it.
class Template {
 public:
  explicit Template(std::unique_ptr<GameObject> root);
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;

  const std::string& Name() const { return root_->Name(); }
  const GameObject& Root() const { return *root_; }
  GameObject& Root() { return *root_; }

 private:
  std::unique_ptr<GameObject> root_;
};

}  // namespace meteors
