/*
 * Takes ownership of a tree, which must not be null, and marks every object in it with this
 * template.
 */
#include "platform/scene/template.h"

namespace meteors {

Template::Template(std::unique_ptr<GameObject> root) : root_(std::move(root)) {
  auto mark = [this](auto& self, GameObject& object) -> void {
    object.sourceTemplate_ = this;
    for (auto& child : object.children_) self(self, *child);
  };
  mark(mark, *root_);
}

}  // namespace meteors
