#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/base/lifetime.h"
#include "platform/scene/project_name.h"
#include "platform/scene/transform.h"
#include "platform/time/routine_link.h"

namespace meteors {

class Component;
class Template;
class World;

// An entity of a scene: name, tag, layer, an own active flag, a transform, ordered
// children and ordered components. Objects that belong to no world (templates, scene data
// being loaded) are inert: no handler runs on them.
class alignas(64) GameObject : public Tracked {
 public:
  explicit GameObject(std::string name = "GameObject");
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  int Tag() const { return tag_; }
  std::string_view TagName() const;
  // An unresolved name matches no object.
  bool CompareTag(const ProjectTag& tag) const { return tag_ == tag.Id(); }
  // Unknown and unresolved names are refused with a log line; the tag stays as it was.
  void SetTag(std::string_view tag);
  void SetTag(const ProjectTag& tag);
  void SetTag(int tag) { tag_ = tag; }
  int Layer() const { return layer_; }
  std::string_view LayerName() const;
  bool CompareLayer(const ProjectLayer& layer) const { return layer_ == layer.Id(); }
  // As SetTag, for layers.
  void SetLayer(std::string_view layer);
  void SetLayer(const ProjectLayer& layer);
  void SetLayer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  // Active itself and every ancestor, in a world, and not being destroyed.
  bool ActiveInHierarchy() const { return activeInHierarchy_ && !doomed_; }
  // Runs the enable or disable handlers of every component whose state changes, inside
  // the call. Setting the current value does nothing.
  void SetActive(bool active);
  bool IsDestroyed() const { return doomed_ || !IsLive(); }

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  GameObject* Parent() const { return parent_; }
  GameObject* Root();
  std::size_t ChildCount() const { return children_.size(); }
  // Room for that many children, so that adding them later allocates nothing.
  void ReserveChildren(std::size_t count) { children_.reserve(count); }
  GameObject* Child(std::size_t index) const;
  // Direct children only, exact name; a child being destroyed is no longer found.
  GameObject* FindChild(std::string_view name) const;
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  // Makes this object the last child of `parent` (or a root of its world when null).
  void SetParent(GameObject* parent, bool keepWorldPose = true);
  // Appends a new child; a detached tree (scene data, templates) is built this way. On an
  // object in a world the child joins it as Adopt would, handlers included.
  GameObject& AddChild(std::unique_ptr<GameObject> child);

  // The template this object was loaded as (template roots and their descendants only).
  const Template* SourceTemplate() const { return sourceTemplate_; }
  World* GetWorld() const { return world_; }

  template <class T>
  T* AddComponent();
  // Adds a component made elsewhere, so that fields can be set before its handlers run.
  template <class T>
  requires std::derived_from<T, Component> T* AddComponent(std::unique_ptr<T> component);
  void AddComponent(std::unique_ptr<Component> component);
  // From now on the component gets no handler; its memory goes at the end of the frame.
  // Removed from another's OnCreate, a component listed before that one has already had
  // its own OnCreate and OnEnable (TypeInfo::actsWhenCreated tells whether it has any).
  void RemoveComponent(Component& component);

  // First component of the type on this object, disabled ones included.
  template <class T>
  T* GetComponent() const;
  // Every component of the type on this object, in component order.
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  // First in hierarchy order (depth-first, this object first); inactive ones skipped
  // unless asked for, objects being destroyed always.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  // Every match on this object and its active descendants, at every depth.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  // This object, then its parent, and so on up.
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Changes whenever this object or an ancestor moves or changes parent; physics uses it
  // to follow objects. It is the sum of the counters up the hierarchy, so that a move
  // bumps one counter rather than one in every descendant.
  std::uint32_t PoseVersion() const {
    std::uint32_t version = 0;
    for (const GameObject* o = this; o; o = o->parent_) version += o->poseVersion_;
    return version;
  }

 private:
  // Component types whose lookups keep their answers; the game registers a little over 100.
  static constexpr std::size_t kTypesAnswered = 512;
  template <class T>
  static T* As(Component& component);

  friend class Transform;
  friend class World;
  friend class Template;
  friend class CopyRecycler;

  void PoseChanged() { ++poseVersion_; }
  // Sets the parent link; the pose version moves on by one, as for a move.
  void LinkParent(GameObject* parent);
  void RefuseName(std::string_view kind, std::string_view name) const;
  void AdoptWorldPose(Vec3 position, float rotation, Vec3 lossyScale);
  template <class F>
  void VisitPreOrder(F&& visit, bool includeInactive) const;

  // What the walks of every frame read of each object comes first, close together, in the
  // object's first two cache lines: with a crowd of objects, each line a walk needs costs.
  GameObject* parent_ = nullptr;
  World* world_ = nullptr;
  // This object's own share of PoseVersion.
  std::uint32_t poseVersion_ = 0;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool doomed_ = false;
  bool survivesLoads_ = false;
  int tag_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::string name_;
  const Template* sourceTemplate_ = nullptr;
  // On the root of a copy that World::Instantiate made: the template it copies.
  const Template* copyOf_ = nullptr;
  // Routines this object owns, oldest first; they end when it leaves the hierarchy.
  RoutineLink routines_;
  // The world's start pass from which it is shown (see World::IsShown).
  std::uint64_t shownFromStartPass_ = 0;
};

}  // namespace meteors

#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace meteors {

template <class T>
T* GameObject::AddComponent() {
  auto component = std::make_unique<T>();
  T* raw = component.get();
  component->type_ = &TypeRegistry::Of<T>();
  AddComponent(std::move(component));
  return raw;
}

template <class T>
requires std::derived_from<T, Component> T* GameObject::AddComponent(std::unique_ptr<T> component) {
  T* raw = component.get();
  if (!raw->type_) {
    const TypeInfo* found = TypeRegistry::Find(std::type_index(typeid(*raw)));
    raw->type_ = found ? found : &TypeRegistry::Of<T>();
  }
  AddComponent(std::unique_ptr<Component>(std::move(component)));
  return raw;
}

template <class T>
T* GameObject::As(Component& component) {
  // Whether a component is a T depends on its type alone: the first component of each
  // type settles it with a cast search, and later lookups read the answer by the type's
  // index. A component whose record is not its own type's always takes the search, as
  // does a type past the table's room.
  const TypeInfo* record = component.type_;
  if (!record || record->index >= kTypesAnswered ||
      std::type_index(typeid(component)) != record->type) {
    return dynamic_cast<T*>(&component);
  }
  // By type index: 0 unknown, 1 a T, -1 not. Zeroed before the program starts, so that no
  // lookup allocates, the first of a kind met late in a level included.
  static std::array<std::int8_t, kTypesAnswered> answers{};
  std::int8_t& answer = answers[record->index];
  if (answer == 0) answer = dynamic_cast<T*>(&component) ? 1 : -1;
  if (answer < 0) return nullptr;
  if constexpr (std::is_base_of_v<Component, T>) {
    return static_cast<T*>(&component);
  } else {
    return dynamic_cast<T*>(&component);
  }
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (c->removed_) continue;
    if (T* match = As<T>(*c)) return match;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  for (const auto& c : components_) {
    if (c->removed_) continue;
    if (T* match = As<T>(*c)) out.push_back(match);
  }
}

template <class F>
void GameObject::VisitPreOrder(F&& visit, bool includeInactive) const {
  if (!visit(*this)) return;
  for (const auto& child : children_) {
    if (child->doomed_) continue;
    if (includeInactive || child->ActiveSelf()) child->VisitPreOrder(visit, includeInactive);
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitPreOrder(
      [&](const GameObject& o) {
        if (found) return false;
        found = o.GetComponent<T>();
        return found == nullptr;
      },
      includeInactive);
  return found;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  VisitPreOrder(
      [&](const GameObject& o) {
        o.GetComponents(out);
        return true;
      },
      includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (T* found = o->GetComponent<T>()) return found;
  }
  return nullptr;
}

}  // namespace meteors
