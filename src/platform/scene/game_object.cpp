/*
 * Changes an object's place in the tree, its activation, its components and its labels. An object
 * in a world leaves reparenting, activation and component removal to that world, which can run
 * handlers; a detached one is edited directly. Parents own their children, and objects their
 * components, through unique_ptr lists, while the links back up are plain pointers. Changes of
 * parent or layer also advance the pose version, by which others notice them.
 */
#include "platform/scene/game_object.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/scene/tags_and_layers.h"
#include "platform/scene/world.h"

namespace meteors {

namespace {

// A parent scale of zero on an axis can't be divided out, so the caller's fallback is kept instead
// of an infinity or NaN.
float SafeDivide(float value, float by, float fallback) { return by != 0 ? value / by : fallback; }

}  // namespace

GameObject::GameObject(std::string name) : transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

std::string_view GameObject::TagName() const { return TagsAndLayers::TagName(tag_); }

std::string_view GameObject::LayerName() const { return TagsAndLayers::LayerName(layer_); }

void GameObject::SetTag(std::string_view tag) {
  // The lookup is tested for having found something, not for its value, so an id of 0 is accepted
  // too.
  if (const auto id = TagsAndLayers::FindTag(tag)) {
    tag_ = *id;
  } else {
    RefuseName("tag", tag);
  }
}

void GameObject::SetTag(const ProjectTag& tag) {
  if (tag.IsResolved()) {
    tag_ = tag.Id();
  } else {
    RefuseName("tag", tag.Name());
  }
}

void GameObject::SetLayer(std::string_view layer) {
  if (const auto id = TagsAndLayers::FindLayer(layer)) {
    SetLayer(*id);
  } else {
    RefuseName("layer", layer);
  }
}

void GameObject::SetLayer(const ProjectLayer& layer) {
  if (layer.IsResolved()) {
    SetLayer(layer.Id());
  } else {
    RefuseName("layer", layer.Name());
  }
}

void GameObject::RefuseName(std::string_view kind, std::string_view name) const {
  Log::Error(std::string(kind) + " '" + std::string(name) + "' is not defined in the project; " +
             name_ + " keeps its " + std::string(kind));
}

void GameObject::SetLayer(int layer) {
  // Setting the same layer again leaves the pose version alone, so followers see no change.
  if (layer == layer_) return;
  layer_ = layer;
  PoseChanged();  // colliders pick up the new layer with the pose
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // In no world only the object's own flag changes; activeInHierarchy_ stays as it is.
  if (world_) world_->PropagateActivation(*this);
}

GameObject* GameObject::Root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

GameObject* GameObject::Child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (const auto& child : children_) {
    // Skipping a doomed child lets a later sibling with the same name be found in its place.
    if (child->name_ == name && !child->doomed_) return child.get();
  }
  return nullptr;
}

// A root answers 0, just as a first child does, so check Parent() to tell them apart.
std::size_t GameObject::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return i;
  }
  return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  const std::size_t from = SiblingIndex();
  // An index past the end means last place. The index counts in the finished list: moving A to 2
  // in A, B, C, D first leaves B, C, D, then gives B, C, A, D.
  index = std::min(index, siblings.size() - 1);
  auto self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
  for (GameObject* p = parent; p; p = p->parent_) {
    if (p == this) return;  // an object cannot become its own descendant
  }
  // The world pose has to be read while the old parent is still linked, since it depends on the
  // ancestors.
  const Vec3 position = transform_.Position();
  const float rotation = transform_.Rotation();
  const Vec3 scale = transform_.LossyScale();
  if (world_) {
    world_->Attach(*this, parent);
  } else if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& c) { return c.get() == this; });
    auto self = std::move(*it);
    siblings.erase(it);
    LinkParent(parent);
    if (parent) parent->children_.push_back(std::move(self));
  }
  // Runs after the new link is set, because the local values are worked out against the new
  // parent.
  if (keepWorldPose) AdoptWorldPose(position, rotation, scale);
  PoseChanged();
  // Handlers that run because the activation changed see the pose already settled.
  if (world_) world_->PropagateActivation(*this);
}

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child) {
  // Taken before the move below, which leaves `child` null.
  GameObject& added = *child;
  child->LinkParent(this);  // now relative to this object
  children_.push_back(std::move(child));
  if (world_) {
    // The child is linked and in the list before the world hears of it, and it enters the world
    // before its activation is worked out, so handlers find it in place.
    world_->Enter(added);
    world_->PropagateActivation(added);
  }
  return added;
}

void GameObject::AdoptWorldPose(Vec3 position, float rotation, Vec3 lossyScale) {
  const Vec3 parentScale = parent_ ? parent_->transform_.LossyScale() : Vec3{1, 1, 1};
  // Divides out the parent's scale: a world scale of 6 under a parent scale of 3 becomes a local
  // 2. A root divides by 1.
  transform_.localScale_ = {SafeDivide(lossyScale.x, parentScale.x, transform_.localScale_.x),
                            SafeDivide(lossyScale.y, parentScale.y, transform_.localScale_.y),
                            SafeDivide(lossyScale.z, parentScale.z, transform_.localScale_.z)};
  transform_.localRotation_ = rotation - transform_.ParentRotation();
  transform_.SetPosition(position);
}

void GameObject::LinkParent(GameObject* parent) {
  // Another parent brings other counters into the sum: this object's own counter takes
  // up the difference, so that neither its version nor a descendant's comes back to a
  // value it had.
  const std::uint32_t before = PoseVersion();
  parent_ = parent;
  // Say this counter is 2 and the old ancestors sum to 5, so `before` is 7. Under ancestors
  // summing to 1 the version reads 3, so 5 is added and it becomes 8. Under ancestors summing to
  // 20 the added amount wraps around as unsigned arithmetic, and the sum still comes to 8.
  poseVersion_ += before + 1 - PoseVersion();
}

void GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component& added = *component;
  added.owner_ = this;
  // typeid on the reference gives the component's actual derived type. A type already set by the
  // caller is kept, and when the registry finds none the pointer can stay null.
  if (!added.type_) added.type_ = TypeRegistry::Find(typeid(added));
  components_.push_back(std::move(component));
  if (world_) world_->ComponentAdded(added);
}

void GameObject::RemoveComponent(Component& component) {
  // Another object's component, or one already marked as removed, is ignored, so removing twice in
  // a world is harmless.
  if (component.owner_ != this || component.removed_) return;
  if (world_) {
    world_->ComponentRemoved(component);
  } else {
    // Without a world the component is destroyed right here, so the reference passed in is dead
    // afterwards.
    std::erase_if(components_, [&](const auto& c) { return c.get() == &component; });
  }
}

}  // namespace meteors
