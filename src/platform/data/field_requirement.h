#pragma once

#include <array>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/data/data_asset.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"
#include "platform/scene/type_info.h"

namespace meteors {

// Whether a field's value holds what code relies on, for the field types that can be
// required (FieldRequirement<V>::Unset is defined): references that must name something,
// texts that must not be empty, lists that must have an entry and whose entries must be set.
template <class V, class = void>
struct FieldRequirement;

template <class V>
concept RequirableField = requires(const V& value) {
  { FieldRequirement<V>::Unset(value) } -> std::same_as<std::optional<UnsetPart>>;
};

template <>
struct FieldRequirement<const Template*> {
  static std::optional<UnsetPart> Unset(const Template* value) {
    if (value) return std::nullopt;
    return UnsetPart{"", "a template name"};
  }
};

template <class T>
struct FieldRequirement<T*, std::enable_if_t<std::is_base_of_v<DataAsset, T>>> {
  static std::optional<UnsetPart> Unset(const T* value) {
    if (value) return std::nullopt;
    return UnsetPart{"", "the name of a " + std::string(SimpleTypeName<T>()) + " data asset"};
  }
};

template <>
struct FieldRequirement<Ref<GameObject>> {
  static std::optional<UnsetPart> Unset(const Ref<GameObject>& value) {
    if (value.Raw()) return std::nullopt;
    return UnsetPart{"", "the path of an object"};
  }
};

template <class T>
struct FieldRequirement<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static std::optional<UnsetPart> Unset(const Ref<T>& value) {
    if (value.Raw()) return std::nullopt;
    return UnsetPart{"", "the path of an object with a " + std::string(SimpleTypeName<T>())};
  }
};

template <>
struct FieldRequirement<std::string> {
  static std::optional<UnsetPart> Unset(const std::string& value) {
    if (!value.empty()) return std::nullopt;
    return UnsetPart{"", "a text that is not empty"};
  }
};

namespace field_requirement_detail {

// The first unset entry of a list, when the entries themselves can be unset.
template <class V, class List>
std::optional<UnsetPart> FirstUnsetEntry(const List& list) {
  if constexpr (RequirableField<V>) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (std::optional<UnsetPart> unset = FieldRequirement<V>::Unset(list[i])) {
        unset->path = "[" + std::to_string(i) + "]" + unset->path;
        return unset;
      }
    }
  }
  return std::nullopt;
}

}  // namespace field_requirement_detail

// A required list has at least one entry, and each entry is set.
template <class V>
struct FieldRequirement<std::vector<V>> {
  static std::optional<UnsetPart> Unset(const std::vector<V>& value) {
    if (value.empty()) return UnsetPart{"", "a list with at least one entry"};
    return field_requirement_detail::FirstUnsetEntry<V>(value);
  }
};

// A required fixed-size list has every entry set.
template <class V, std::size_t N>
struct FieldRequirement<std::array<V, N>, std::enable_if_t<RequirableField<V>>> {
  static std::optional<UnsetPart> Unset(const std::array<V, N>& value) {
    bool anySet = false;
    for (const V& entry : value) anySet = anySet || !FieldRequirement<V>::Unset(entry);
    if (!anySet) {
      return UnsetPart{"", "a list of " + std::to_string(N) + ", each " +
                               FieldRequirement<V>::Unset(V{})->wanted};
    }
    return field_requirement_detail::FirstUnsetEntry<V>(value);
  }
};

}  // namespace meteors
