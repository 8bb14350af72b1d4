#pragma once

#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/scene/operation.h"
#include "platform/scene/project_name.h"
#include "platform/scene/type_name.h"

namespace meteors {

class Component;
class DataAsset;
class DataNode;
class GameObject;
class LoadContext;
class ReferenceRemapper;
class TargetVisitor;
class Template;
struct TypeInfo;

// The part of a required field that data left unset: `path` below the field ("" for the
// field itself, "[3]" for an entry of a list) and what belongs there.
struct UnsetPart {
  std::string path;
  std::string wanted;
};

// Called on each template a field names.
class TemplateVisitor {
 public:
  virtual void operator()(const Template& source) = 0;

 protected:
  ~TemplateVisitor() = default;
};

// A component type that must be found from the object of the type that needs it: on the
// object itself, or on it or a descendant, as `where` says.
struct Companion {
  const TypeInfo& (*type)();
  bool (*isFound)(const GameObject&);
  const char* where;
};

// A component that an object a field points at must hold: on the target as `companion`
// says, or, when `child` is set, on the target's direct child of that name.
struct TargetNeed {
  Companion companion;
  std::string child;
};

// What a scene must hold wherever it holds a type: `count` active objects with the tag,
// each with a `companion` when one is named.
struct TagNeed {
  const ProjectTag* tag;
  std::size_t count;
  const TypeInfo& (*companion)();
  bool (*isFound)(const GameObject&);
};

// At least `count` components of a type on an object or below it, active or not.
struct CountBelow {
  const TypeInfo& (*type)();
  std::size_t (*found)(const GameObject&);
  std::size_t count;
};

// A component that the object of an operation's fixed argument must hold.
struct ArgumentNeed {
  std::string operation;
  Companion companion;
};

// One field that scene data may set, bound to a member of the type. `self` points at the
// object of the registered type (what TypeInfo::self and assetSelf return).
struct FieldInfo {
  std::string name;
  // Reads the value from data into the member of `self`; reports errors through `context`.
  void (*load)(void* self, const DataNode&, LoadContext&);
  // Re-points references after a copy (templates copied into a scene).
  void (*remap)(void* self, ReferenceRemapper&);
  // Calls the visitor on every template the member names.
  void (*forEachTemplate)(const void* self, TemplateVisitor&) = nullptr;
  // Calls the visitor on every object the member points at and every template root it
  // names; null for fields that point at nothing.
  void (*forEachTarget)(const void* self, TargetVisitor&) = nullptr;
  // What each of those targets must hold for the type's code.
  std::vector<TargetNeed> targetNeeds;
  // Set on fields the code cannot do without: what data left unset, or nothing.
  std::optional<UnsetPart> (*unset)(const void* self) = nullptr;
  // A list field's number of entries, and the fewest AtLeast() asks for.
  std::size_t (*count)(const void* self) = nullptr;
  std::size_t minCount = 0;
  // On a field required only while a list field has entries: that list's place in the
  // type's fields.
  std::optional<std::size_t> requiredWith;
  // Each object it points at must be a template's root.
  bool templateRootsOnly = false;
  // A field of numbers (a number, a vector, a list of them), and the range Within() sets
  // on each of them, checked as they are read.
  bool numeric = false;
  std::optional<std::pair<double, double>> range;
};

// What the engine knows of a component, data asset or value-record type: its simple
// name, how to make and copy one, its data fields and its callable operations.
struct TypeInfo {
  std::string name;
  // The type's place in the registry, for tables kept per type.
  std::size_t index = 0;
  // The C++ name, for messages about the type itself.
  std::string_view qualifiedName;
  std::type_index type{typeid(void)};
  std::unique_ptr<Component> (*create)() = nullptr;
  std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
  // A component type with an OnCreate or OnEnable of its own: code that runs inside the
  // call that creates the component, before the components listed after it are created.
  bool actsWhenCreated = false;
  // Turns `target`, a used component of the type, into a fresh copy of `source` in its
  // own memory; null when the type cannot be copied.
  void (*reset)(Component& target, const Component& source) = nullptr;
  // Converts a component pointer to the registered type's object, which the fields expect.
  void* (*self)(Component&) = nullptr;
  // Data asset types have these instead of the component ones.
  std::unique_ptr<DataAsset> (*createAsset)() = nullptr;
  void* (*assetSelf)(DataAsset&) = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<Operation> operations;
  // What data must provide for the type's code, checked when a file is read.
  std::vector<Companion> companions;
  bool needsMainCamera = false;
  // Types the scene must hold wherever it holds this one.
  std::vector<const TypeInfo& (*)()> sceneNeeds;
  bool needsChild = false;
  bool needsParent = false;
  std::vector<TagNeed> tagNeeds;
  std::vector<CountBelow> countsBelow;
  std::vector<ArgumentNeed> argumentNeeds;

  const Operation* FindOperation(std::string_view name) const;
  const FieldInfo* FindField(std::string_view name) const;
};

// Component types by name and by C++ type. Game types register themselves once, at
// static initialisation; a type that never registered gets a bare entry on first use.
class TypeRegistry {
 public:
  // Throws std::logic_error when another registered type has the same simple name: data
  // could not tell the two apart.
  static TypeInfo& Add(TypeInfo info);
  // A component type by simple name.
  static const TypeInfo* Find(std::string_view name);
  // A data asset type by simple name.
  static const TypeInfo* FindAsset(std::string_view name);
  static const TypeInfo* Find(std::type_index type);
  static std::vector<const TypeInfo*> All();

  template <class T>
  static const TypeInfo& Of();

 private:
  static const TypeInfo& Bare(std::string_view name, std::string_view qualifiedName,
                              const std::type_info& type, bool actsWhenCreated,
                              std::unique_ptr<Component> (*clone)(const Component&),
                              void (*reset)(Component&, const Component&),
                              void* (*self)(Component&));
};

// TypeInfo::actsWhenCreated for T: a handler that T or a base between it and Component
// declares makes `&T::OnCreate` a member of that class rather than of Component.
template <class T>
constexpr bool ActsWhenCreated() {
  return !std::is_same_v<decltype(&T::OnCreate), void (Component::*)()> ||
         !std::is_same_v<decltype(&T::OnEnable), void (Component::*)()>;
}

// TypeInfo::reset for T. Assignment keeps the buffers of strings and lists, so a copy
// made in used memory allocates nothing; a type that cannot be assigned is destroyed and
// copied in place.
template <class T>
void ResetCopy(Component& target, const Component& source) {
  T& used = static_cast<T&>(target);
  const T& original = static_cast<const T&>(source);
  if constexpr (std::is_copy_assignable_v<T>) {
    used = original;
  } else {
    used.~T();
    new (&used) T(original);
  }
}

template <class T>
constexpr auto ResetCopyOf() -> void (*)(Component&, const Component&) {
  if constexpr (std::is_copy_constructible_v<T>) {
    return &ResetCopy<T>;
  } else {
    return nullptr;
  }
}

template <class T>
const TypeInfo& TypeRegistry::Of() {
  static const TypeInfo* info = nullptr;
  if (!info) {
    info = Find(std::type_index(typeid(T)));
    if (!info) {
      info = &Bare(
          SimpleTypeName<T>(), QualifiedTypeName<T>(), typeid(T), ActsWhenCreated<T>(),
          [](const Component& c) -> std::unique_ptr<Component> {
            if constexpr (std::is_copy_constructible_v<T>) {
              return std::make_unique<T>(static_cast<const T&>(c));
            } else {
              return nullptr;
            }
          },
          ResetCopyOf<T>(), [](Component& c) -> void* { return static_cast<T*>(&c); });
    }
  }
  return *info;
}

}  // namespace meteors
