#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/data/field_codec.h"
#include "platform/scene/type_info.h"

namespace meteors {

namespace type_builder_detail {

template <class Owner, class V>
std::size_t OffsetOf(V Owner::*member) {
  // Member offsets of standard and non-standard-layout classes alike, without offsetof.
  alignas(Owner) static std::byte probe[sizeof(Owner)];
  auto* owner = reinterpret_cast<Owner*>(probe);
  return static_cast<std::size_t>(reinterpret_cast<std::byte*>(&(owner->*member)) - probe);
}

template <class V>
FieldInfo MakeField(std::string name, std::size_t offset) {
  FieldInfo field;
  field.name = std::move(name);
  field.offset = offset;
  field.load = [](const FieldInfo& f, void* self, const DataNode& node, LoadContext& context) {
    FieldCodec<V>::Load(*reinterpret_cast<V*>(static_cast<std::byte*>(self) + f.offset), node,
                        context);
  };
  field.remap = [](const FieldInfo& f, void* self, ReferenceRemapper& map) {
    FieldCodec<V>::Remap(*reinterpret_cast<V*>(static_cast<std::byte*>(self) + f.offset), map);
  };
  return field;
}

}  // namespace type_builder_detail

// Lists what data may set on a component or data asset type, one line per field, by the
// field's own name, and the operations callable by name:
//
//   static void Describe(TypeBuilder<MeteorData>& type) {
//     type.Field("meteorLevel", &MeteorData::meteorLevel)
//         .Operation("PlayBreakSound", &MeteorData::PlayBreakSound);
//   }
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class V>
  TypeBuilder& Field(std::string name, V T::*member) {
    info_.fields.push_back(
        type_builder_detail::MakeField<V>(std::move(name), type_builder_detail::OffsetOf(member)));
    return *this;
  }

  template <class Owner, class... Params>
  TypeBuilder& Operation(std::string name, void (Owner::*method)(Params...)) {
    static_assert(std::is_base_of_v<Owner, T>);
    info_.operations.push_back(
        meteors::Operation::Of<T>(std::move(name), static_cast<void (T::*)(Params...)>(method)));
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

  template <class V>
  RecordBuilder& Field(std::string name, V T::*member) {
    fields_.push_back(
        type_builder_detail::MakeField<V>(std::move(name), type_builder_detail::OffsetOf(member)));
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
    for (const FieldInfo& field : Fields()) field.remap(field, &value, map);
  }
};

template <class T>
concept Describable = requires(TypeBuilder<T>& builder) {
  T::Describe(builder);
};

// Registers a component type under its simple name, at static initialisation:
//   namespace { const ComponentRegistration<MeteorData> registration("MeteorData"); }
template <class T>
class ComponentRegistration {
 public:
  explicit ComponentRegistration(std::string name) {
    TypeInfo info;
    info.name = std::move(name);
    info.type = typeid(T);
    info.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    info.clone = [](const Component& c) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(c));
    };
    info.self = [](Component& c) -> void* { return static_cast<T*>(&c); };
    if constexpr (Describable<T>) {
      TypeBuilder<T> builder(info);
      T::Describe(builder);
    }
    TypeRegistry::Add(std::move(info));
  }
};

// Registers a data asset type (a shared variable, an event) under its simple name.
template <class T>
class DataAssetRegistration {
 public:
  explicit DataAssetRegistration(std::string name) {
    TypeInfo info;
    info.name = std::move(name);
    info.type = typeid(T);
    info.createAsset = []() -> std::unique_ptr<DataAsset> { return std::make_unique<T>(); };
    info.assetSelf = [](DataAsset& a) -> void* { return static_cast<T*>(&a); };
    if constexpr (Describable<T>) {
      TypeBuilder<T> builder(info);
      T::Describe(builder);
    }
    TypeRegistry::Add(std::move(info));
  }
};

}  // namespace meteors
