#pragma once

#include <array>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"
#include "platform/scene/type_info.h"

namespace meteors {

// Called on each object a field points at, or on the root of each template it names
// (`source` is then that template), with the place below the field ("" or "[2]").
class TargetVisitor {
 public:
  virtual void operator()(const GameObject& target, const Template* source,
                          const std::string& path) = 0;

 protected:
  ~TargetVisitor() = default;
};

// The objects a field's value points at, so that what the code finds on them can be
// checked when a file is read. Field types that point at nothing have kPoints false.
template <class V, class = void>
struct FieldTargets {
  static constexpr bool kPoints = false;
};

template <>
struct FieldTargets<Ref<GameObject>> {
  static constexpr bool kPoints = true;
  static void ForEach(const Ref<GameObject>& value, const std::string& path, TargetVisitor& visit) {
    if (const GameObject* target = value.Raw()) visit(*target, nullptr, path);
  }
};

template <class T>
struct FieldTargets<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static constexpr bool kPoints = true;
  static void ForEach(const Ref<T>& value, const std::string& path, TargetVisitor& visit) {
    if (const T* target = value.Raw()) visit(target->Object(), nullptr, path);
  }
};

template <>
struct FieldTargets<const Template*> {
  static constexpr bool kPoints = true;
  static void ForEach(const Template* value, const std::string& path, TargetVisitor& visit) {
    if (value) visit(value->Root(), value, path);
  }
};

namespace field_targets_detail {

template <class V, class List>
void ForEachEntry(const List& list, const std::string& path, TargetVisitor& visit) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    FieldTargets<V>::ForEach(list[i], path + "[" + std::to_string(i) + "]", visit);
  }
}

}  // namespace field_targets_detail

template <class V>
struct FieldTargets<std::vector<V>, std::enable_if_t<FieldTargets<V>::kPoints>> {
  static constexpr bool kPoints = true;
  static void ForEach(const std::vector<V>& value, const std::string& path, TargetVisitor& visit) {
    field_targets_detail::ForEachEntry<V>(value, path, visit);
  }
};

template <class V, std::size_t N>
struct FieldTargets<std::array<V, N>, std::enable_if_t<FieldTargets<V>::kPoints>> {
  static constexpr bool kPoints = true;
  static void ForEach(const std::array<V, N>& value, const std::string& path,
                      TargetVisitor& visit) {
    field_targets_detail::ForEachEntry<V>(value, path, visit);
  }
};

}  // namespace meteors
