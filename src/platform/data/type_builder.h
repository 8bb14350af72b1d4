#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/data/field_codec.h"
#include "platform/scene/type_info.h"

namespace meteors {

namespace type_builder_detail {

template <class M>
struct MemberOf;
template <class Owner, class V>
struct MemberOf<V Owner::*> {
  using Class = Owner;
  using Value = V;
};

// A field of T bound to `Member`, which may be declared in a base of T; `self` points at
// a T.
template <class T, auto Member>
FieldInfo MakeField(std::string name) {
  using Bound = MemberOf<decltype(Member)>;
  static_assert(std::is_base_of_v<typename Bound::Class, T>,
                "the field is not a member of the type");
  using V = typename Bound::Value;
  FieldInfo field;
  field.name = std::move(name);
  field.load = [](void* self, const DataNode& node, LoadContext& context) {
    FieldCodec<V>::Load(static_cast<T*>(self)->*Member, node, context);
  };
  field.remap = [](void* self, ReferenceRemapper& map) {
    FieldCodec<V>::Remap(static_cast<T*>(self)->*Member, map);
  };
  return field;
}

}  // namespace type_builder_detail

// Lists what data may set on a component or data asset type, one line per field, by the
// field's own name, and the operations callable by name; members of a base class count:
//
//   static void Describe(TypeBuilder<MeteorData>& type) {
//     type.Field<&MeteorData::meteorLevel>("meteorLevel")
//         .Operation<&MeteorData::PlayBreakSound>("PlayBreakSound");
//   }
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <auto Member>
  TypeBuilder& Field(std::string name) {
    info_.fields.push_back(type_builder_detail::MakeField<T, Member>(std::move(name)));
    return *this;
  }

  template <auto Method>
  TypeBuilder& Operation(std::string name) {
    info_.operations.push_back(meteors::Operation::Of<T, Method>(std::move(name)));
    return *this;
  }

 private:
  TypeInfo& info_;
};

// Fields of a value record (a plain struct inside a list, such as a skin's pictures).
template <class T>
class RecordBuilder {
 public:
  explicit RecordBuilder(std::vector<FieldInfo>& fields) : fields_(fields) {}

  template <auto Member>
  RecordBuilder& Field(std::string name) {
    fields_.push_back(type_builder_detail::MakeField<T, Member>(std::move(name)));
    return *this;
  }

 private:
  std::vector<FieldInfo>& fields_;
};

// Reads a record's fields from an object of the same names; unknown keys are errors.
void LoadRecord(const std::vector<FieldInfo>& fields, void* record, const DataNode& node,
                LoadContext& context);

template <DescribedRecord T>
struct FieldCodec<T> {
  static const std::vector<FieldInfo>& Fields() {
    static const std::vector<FieldInfo> fields = [] {
      std::vector<FieldInfo> list;
      RecordBuilder<T> builder(list);
      T::Describe(builder);
      return list;
    }();
    return fields;
  }
  static void Load(T& value, const DataNode& node, LoadContext& context) {
    LoadRecord(Fields(), &value, node, context);
  }
  static void Remap(T& value, ReferenceRemapper& map) {
    for (const FieldInfo& field : Fields()) field.remap(&value, map);
  }
};

template <class T>
concept Describable = requires(TypeBuilder<T>& builder) {
  T::Describe(builder);
};

// Registers a component or data asset type, at static initialisation, under its class
// name without namespaces, which is the name data uses for it:
//   namespace { const TypeRegistration<MeteorData> registration; }
template <class T>
class TypeRegistration {
 public:
  TypeRegistration() {
    static_assert(std::is_base_of_v<Component, T> || std::is_base_of_v<DataAsset, T>);
    TypeInfo info;
    info.name = SimpleTypeName<T>();
    info.qualifiedName = QualifiedTypeName<T>();
    info.type = typeid(T);
    if constexpr (std::is_base_of_v<Component, T>) {
      info.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
      info.clone = [](const Component& c) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(c));
      };
      info.reset = &ResetCopy<T>;
      info.self = [](Component& c) -> void* { return static_cast<T*>(&c); };
    } else {
      info.createAsset = []() -> std::unique_ptr<DataAsset> { return std::make_unique<T>(); };
      info.assetSelf = [](DataAsset& a) -> void* { return static_cast<T*>(&a); };
    }
    if constexpr (Describable<T>) {
      TypeBuilder<T> builder(info);
      T::Describe(builder);
    }
    TypeRegistry::Add(std::move(info));
  }
};

}  // namespace meteors
