#pragma once

#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/data/data_asset.h"
#include "platform/data/data_node.h"
#include "platform/data/load_context.h"
#include "platform/math/color.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/reference_remapper.h"
#include "platform/scene/template.h"

namespace meteors {

// How a field of type V is read from data and re-pointed after a copy. Specialise it for
// new field types (sprites, sounds and layer masks do, next to their own types).
template <class V, class = void>
struct FieldCodec;

// Names of an enumeration's values in data, in value order:
//   template <> struct EnumNames<MeteorLevel> {
//     static constexpr std::array<std::string_view, 3> names{"Small", "Medium", "Large"};
//   };
template <class E>
struct EnumNames;

// A value record (a struct with a static Describe(RecordBuilder<T>&)) read from an object.
template <class T>
class RecordBuilder;

template <class T>
concept DescribedRecord = requires(RecordBuilder<T>& builder) {
  T::Describe(builder);
};

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires {
  EnumNames<T>::names;
};

// A finite number as its shortest exact text: 0.1, 100000, 1e+39.
std::string FormatNumber(double value);

// Fails at the place of the first number of `node` (the number itself, or an entry of an
// array at any depth) outside [minimum, maximum]: "<subject> from 0 to 10, got 11".
void CheckNumbersWithin(const DataNode& node, double minimum, double maximum,
                        std::string_view subject, LoadContext& context);

// Whole numbers that fit an int; fractions and larger ones are refused.
template <>
struct FieldCodec<int> {
  static void Load(int& value, const DataNode& node, LoadContext& context);
  static void Remap(int&, ReferenceRemapper&) {}
};
// Numbers a float holds without becoming infinite.
template <>
struct FieldCodec<float> {
  static void Load(float& value, const DataNode& node, LoadContext& context);
  static void Remap(float&, ReferenceRemapper&) {}
};
template <>
struct FieldCodec<bool> {
  static void Load(bool& value, const DataNode& node, LoadContext& context);
  static void Remap(bool&, ReferenceRemapper&) {}
};
template <>
struct FieldCodec<std::string> {
  static void Load(std::string& value, const DataNode& node, LoadContext& context);
  static void Remap(std::string&, ReferenceRemapper&) {}
};
// [x, y]
template <>
struct FieldCodec<Vec2> {
  static void Load(Vec2& value, const DataNode& node, LoadContext& context);
  static void Remap(Vec2&, ReferenceRemapper&) {}
};
// [x, y] or [x, y, z]; with two numbers z keeps the value it had (a scale stays 1 in z).
template <>
struct FieldCodec<Vec3> {
  static void Load(Vec3& value, const DataNode& node, LoadContext& context);
  static void Remap(Vec3&, ReferenceRemapper&) {}
};
// "#rrggbb", "#rrggbbaa" or [r, g, b] / [r, g, b, a] with components in [0, 1]
template <>
struct FieldCodec<Color> {
  static void Load(Color& value, const DataNode& node, LoadContext& context);
  static void Remap(Color&, ReferenceRemapper&) {}
};

// An enumeration by value name: "Medium".
void LoadEnumIndex(int& index, const std::string_view* names, std::size_t count,
                   const DataNode& node, LoadContext& context);

template <NamedEnum E>
struct FieldCodec<E> {
  static void Load(E& value, const DataNode& node, LoadContext& context) {
    int index = 0;
    LoadEnumIndex(index, EnumNames<E>::names.data(), EnumNames<E>::names.size(), node, context);
    value = static_cast<E>(index);
  }
  static void Remap(E&, ReferenceRemapper&) {}
};

// A scene object in the same file, by path: "Level Canvas/Pause Menu", or a template's
// object: "template:Name" or "template:Name/Child".
template <>
struct FieldCodec<Ref<GameObject>> {
  static void Load(Ref<GameObject>& value, const DataNode& node, LoadContext& context);
  // Only references into the copied tree change; others, live or not, stay as they were.
  static void Remap(Ref<GameObject>& value, ReferenceRemapper& map) {
    GameObject* raw = value.Raw();
    if (GameObject* twin = map.Map(raw); twin != raw) value = twin;
  }
};

// The first component of the field's type on an object: a path in the same file, or
// "template:Name" (optionally "template:Name/Child") for a template's object. Inside a
// template, both forms naming the template's own objects mean the copy's own objects
// once the template is copied.
GameObject* LoadComponentOwner(const DataNode& node, LoadContext& context);
[[noreturn]] void FailNoComponent(std::string_view type, const DataNode& node,
                                  LoadContext& context);

template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void Load(Ref<T>& value, const DataNode& node, LoadContext& context) {
    if (node.IsNull()) {
      value = nullptr;
      return;
    }
    GameObject* owner = LoadComponentOwner(node, context);
    T* component = owner->GetComponent<T>();
    if (!component) FailNoComponent(TypeRegistry::Of<T>().name, node, context);
    value = component;
  }
  static void Remap(Ref<T>& value, ReferenceRemapper& map) {
    Component* raw = value.Raw();
    if (Component* twin = map.Map(raw); twin != raw) value = static_cast<T*>(twin);
  }
};

// A template by name: "NormalMeteor".
template <>
struct FieldCodec<const Template*> {
  static void Load(const Template*& value, const DataNode& node, LoadContext& context);
  static void Remap(const Template*&, ReferenceRemapper&) {}
};

// A data asset by name: "CurrentScore".
DataAsset* LoadAsset(const DataNode& node, LoadContext& context);
[[noreturn]] void FailWrongAsset(const std::type_info& wanted, const DataNode& node,
                                 LoadContext& context);

template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<DataAsset, T>>> {
  static void Load(T*& value, const DataNode& node, LoadContext& context) {
    if (node.IsNull()) {
      value = nullptr;
      return;
    }
    DataAsset* asset = LoadAsset(node, context);
    value = dynamic_cast<T*>(asset);
    if (!value) FailWrongAsset(typeid(T), node, context);
  }
  static void Remap(T*&, ReferenceRemapper&) {}
};

[[noreturn]] void FailExpected(std::string_view what, const DataNode& node, LoadContext& context);

template <class V>
struct FieldCodec<std::vector<V>> {
  static void Load(std::vector<V>& value, const DataNode& node, LoadContext& context) {
    if (!node.IsArray()) FailExpected("an array", node, context);
    value.clear();
    value.resize(node.Size());
    for (std::size_t i = 0; i < node.Size(); ++i) {
      context.PushIndex(i);
      FieldCodec<V>::Load(value[i], node.At(i), context);
      context.Pop();
    }
  }
  static void Remap(std::vector<V>& value, ReferenceRemapper& map) {
    for (V& item : value) FieldCodec<V>::Remap(item, map);
  }
};

template <class V, std::size_t N>
struct FieldCodec<std::array<V, N>> {
  static void Load(std::array<V, N>& value, const DataNode& node, LoadContext& context) {
    if (!node.IsArray() || node.Size() != N) {
      FailExpected("an array of " + std::to_string(N), node, context);
    }
    for (std::size_t i = 0; i < N; ++i) {
      context.PushIndex(i);
      FieldCodec<V>::Load(value[i], node.At(i), context);
      context.Pop();
    }
  }
  static void Remap(std::array<V, N>& value, ReferenceRemapper& map) {
    for (V& item : value) FieldCodec<V>::Remap(item, map);
  }
};

}  // namespace meteors
