#pragma once

// How a component type becomes one that data can name, set and rely on, with
// TutorialBaseCollider as it stands (the calls are described one by one above TypeBuilder).
//
// A component: a header with a class deriving from Component, its members with their
// defaults, and
//   static void Describe(TypeBuilder<TutorialBaseCollider>& type);
// and a source with one registration, after which data names the type by its class name
// (every source in the folders src/CMakeLists.txt collects is linked; nothing else lists it):
//   namespace { const TypeRegistration<TutorialBaseCollider> registration; }
//
// A field: a line in Describe naming it as the member is named, and its value where a scene
// or template places the component; a field left out keeps the member's default, or on a
// copy of a template the template's value:
//   type.Field<&TutorialBaseCollider::tutorialInvokeDelay>("tutorialInvokeDelay")
//   {"type": "TutorialBaseCollider", "tutorialInvokeDelay": 2, "explosion": "GroundBaseExplosion"}
// Numbers, flags, texts, vectors, colours, named enumerations, templates, data assets,
// sprites, sounds, layer masks, references to objects and components, and lists and records
// of them can be fields; another kind of value needs a FieldCodec of its own.
//
// A requirement: what the code takes for granted, chained after the field it is about or
// anywhere for the whole type. Data that lacks it then stops the load with one line naming
// the file, the place and the fix, instead of failing in play:
//   .Field<&TutorialBaseCollider::explosion>("explosion").Required()  // names a template
//   .Requires<BoxCollider2D>()  // on the same object: it is stretched to the screen's width
//   .NeedsMainCamera()          // in the scene: the camera that width is read from
// tests/platform/data/requirement_check_test.cpp shows what each requirement refuses.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/data/field_codec.h"
#include "platform/data/field_requirement.h"
#include "platform/data/field_targets.h"
#include "platform/data/field_templates.h"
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

template <class V>
struct IsList : std::false_type {};
template <class V>
struct IsList<std::vector<V>> : std::true_type {};

// Values that data gives as numbers or arrays of numbers, which Within() can bound.
template <class V>
struct HoldsNumbers : std::bool_constant<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>> {};
template <>
struct HoldsNumbers<Vec2> : std::true_type {};
template <>
struct HoldsNumbers<Vec3> : std::true_type {};
template <class V>
struct HoldsNumbers<std::vector<V>> : HoldsNumbers<V> {};
template <class V, std::size_t N>
struct HoldsNumbers<std::array<V, N>> : HoldsNumbers<V> {};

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
  field.forEachTemplate = [](const void* self, TemplateVisitor& visit) {
    FieldTemplates<V>::ForEach(static_cast<const T*>(self)->*Member, visit);
  };
  if constexpr (FieldTargets<V>::kPoints) {
    field.forEachTarget = [](const void* self, TargetVisitor& visit) {
      FieldTargets<V>::ForEach(static_cast<const T*>(self)->*Member, "", visit);
    };
  }
  if constexpr (IsList<V>::value) {
    field.count = [](const void* self) { return (static_cast<const T*>(self)->*Member).size(); };
  }
  field.numeric = HoldsNumbers<V>::value;
  return field;
}

// What Required() installs on a field bound to `Member`; nullptr when its type cannot be
// left unset.
template <class T, auto Member>
constexpr auto UnsetCheck() -> std::optional<UnsetPart> (*)(const void*) {
  using V = typename MemberOf<decltype(Member)>::Value;
  if constexpr (RequirableField<V>) {
    return [](const void* self) {
      return FieldRequirement<V>::Unset(static_cast<const T*>(self)->*Member);
    };
  } else {
    return nullptr;
  }
}

// What RequiredEntries() installs on a list field bound to `Member`: its first unset entry;
// nullptr when its entries cannot be unset.
template <class T, auto Member>
constexpr auto UnsetEntryCheck() -> std::optional<UnsetPart> (*)(const void*) {
  using V = typename MemberOf<decltype(Member)>::Value;
  if constexpr (IsList<V>::value) {
    using Entry = typename V::value_type;
    if constexpr (RequirableField<Entry>) {
      return [](const void* self) {
        return field_requirement_detail::FirstUnsetEntry<Entry>(
            static_cast<const T*>(self)->*Member);
      };
    } else {
      return nullptr;
    }
  } else {
    return nullptr;
  }
}

// Makes the field added last, already required, required only while the list field
// named `list` has entries.
void MarkRequiredWith(std::vector<FieldInfo>& fields, std::string_view list,
                      std::string_view owner);

// Asks the list field added last for at least `entries` entries.
void MarkAtLeast(std::vector<FieldInfo>& fields, std::size_t entries, std::string_view owner);

// Limits each number of the field added last to [minimum, maximum].
void MarkWithin(std::vector<FieldInfo>& fields, double minimum, double maximum,
                std::string_view owner);

// Adds `need` to the field added last, which must point at objects or name templates.
void MarkTargetNeed(std::vector<FieldInfo>& fields, TargetNeed need, std::string_view owner);

// Makes the field added last, which must point at objects, want each to be a template's root.
void MarkTemplateRoots(std::vector<FieldInfo>& fields, std::string_view owner);

// Adds `need` to the operation added last, which must take an object or a component.
void MarkArgumentNeed(TypeInfo& info, Companion need);

// Marks the field added last as one the code cannot do without.
void MarkRequired(std::vector<FieldInfo>& fields, std::optional<UnsetPart> (*unset)(const void*),
                  std::string_view owner);

}  // namespace type_builder_detail

// Lists what data may set on a component or data asset type, one line per field, by the
// field's own name, and the operations callable by name; members of a base class count:
//
//   static void Describe(TypeBuilder<MeteorData>& type) {
//     type.Field<&MeteorData::meteorLevel>("meteorLevel")
//         .Operation<&MeteorData::PlayBreakSound>("PlayBreakSound");
//   }
//
// It also declares what the type's code relies on, so that data lacking it stops the load
// with one line naming the file, the place and the fix, instead of failing at run time:
//
//   type.Field<&GroundBaseManager::worlds>("worlds").Required()  // every entry named
//       .Requires<CircleCollider2D>()                               // on the same object
//       .NeedsMainCamera();                                         // in the scene
//
// Within(min, max) bounds the number field listed just before it, or each number of a
// vector or list field, to what the code can work with: a value out of range would stall
// or break the game (a count of things made at once, a size Box2D cannot hold, say). Every
// number field has one; the range keeps each value the game gives a meaning to (a chance of
// 0 or less for never, say), so it is wide where the code copes with anything.
// Required() applies to the field listed just before it: a template, data asset or object
// reference must name something, a text must not be empty, a list must have an entry and
// each entry must be set (a fixed-size list: every entry; a record: its own required
// fields). A field without it may stay unset: say next to the member what happens then.
// Requires<C>() wants a C on the same object, enabled or not; RequiresInChildren<C>() on it
// or an active object below it, RequiresInParent<C>() on it or one above it. NeedsChild() wants the
// object to have a child, NeedsParent() a parent (a template's root is spared: it gets one
// where it is placed). NeedsMainCamera() wants the scene to have a main camera (see Camera) when
// it holds the type, or names a template that does, at any depth. Scenes and templates are checked
// when read, data assets too. NeedsInScene<C>() wants the scene to hold a C when it holds the
// type (both on its objects or in templates they name, at any depth): for a manager the
// code finds, or else makes on demand, that cannot work without its data.
// RequiredWith("list") is Required() for as long as the list field of that name, listed
// before it, has entries (a spawner's spawn point, say, when it has things to spawn).
// RequiredEntries() lets a list be empty but wants each entry it has set; AtLeast(n) wants
// a list to have n entries, for code that picks among the first n.
// TargetRequires<C>() applies to the reference or template field listed just before it
// (or a list of them): each object it points at, or the root of each template it names,
// must have a C; TargetRequiresInChildren<C>() on it or an active object below it, and
// TargetChildRequires<C>("Name") on its direct child of that name, for code that finds
// the child by name. An unset target is Required()'s business, not theirs:
//
//   type.Field<&PowerUpsManager::shield>("shield").TargetRequires<ShieldController>();
//
// TargetsTemplateRoots() wants each object the reference field (or list) listed just before
// it points at to be a template's root ("template:Name"), for code that copies the template
// the object came from: a scene object, or one inside a template, has none to copy.
// NeedsTaggedInScene(tag, n) wants the scene to hold n active objects with the tag (one by
// default), NeedsTaggedInScene<C>(tag, n) each with a C, for code that finds them by tag:
// looked for in the template holding the type, in the templates naming that one, at any
// depth, or among the scene's own objects, since those are what is there when the type's
// object is (a template's root counts as active: whoever copies it may activate it).
// AtLeastInChildren<C>(n) wants n Cs on the object or below it, active or not, for code that
// collects them once the objects holding them are shown.
// ArgumentRequires<C>() applies to the operation listed just before it, which takes an object
// or a component: the object a call's fixed "argument" names must have a C, for code that
// finds one there; checked where the call is read, once all of the file's objects are built:
//
//   type.Operation<&GameManager::MuteButton>("MuteButton").ArgumentRequires<Image>();
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <auto Member>
  TypeBuilder& Field(std::string name) {
    info_.fields.push_back(type_builder_detail::MakeField<T, Member>(std::move(name)));
    lastUnsetCheck_ = type_builder_detail::UnsetCheck<T, Member>();
    lastUnsetEntryCheck_ = type_builder_detail::UnsetEntryCheck<T, Member>();
    return *this;
  }

  TypeBuilder& Required() {
    type_builder_detail::MarkRequired(info_.fields, lastUnsetCheck_, info_.name);
    return *this;
  }

  TypeBuilder& RequiredWith(std::string_view list) {
    Required();
    type_builder_detail::MarkRequiredWith(info_.fields, list, info_.name);
    return *this;
  }

  TypeBuilder& RequiredEntries() {
    type_builder_detail::MarkRequired(info_.fields, lastUnsetEntryCheck_, info_.name);
    return *this;
  }

  TypeBuilder& AtLeast(std::size_t entries) {
    type_builder_detail::MarkAtLeast(info_.fields, entries, info_.name);
    return *this;
  }

  TypeBuilder& Within(double minimum, double maximum) {
    type_builder_detail::MarkWithin(info_.fields, minimum, maximum, info_.name);
    return *this;
  }

  template <class C>
  TypeBuilder& Requires() {
    return AddCompanion<C>(
        [](const GameObject& object) { return object.GetComponent<C>() != nullptr; },
        "on the same object");
  }

  template <class C>
  TypeBuilder& RequiresInChildren() {
    return AddCompanion<C>(
        [](const GameObject& object) { return object.GetComponentInChildren<C>() != nullptr; },
        "on the same object or an active one below it");
  }

  template <class C>
  TypeBuilder& RequiresInParent() {
    return AddCompanion<C>(
        [](const GameObject& object) { return object.GetComponentInParent<C>() != nullptr; },
        "on the same object or one above it");
  }

  TypeBuilder& NeedsChild() {
    info_.needsChild = true;
    return *this;
  }

  TypeBuilder& NeedsParent() {
    info_.needsParent = true;
    return *this;
  }

  template <class C>
  TypeBuilder& TargetRequires() {
    return AddTargetNeed<C>(
        [](const GameObject& object) { return object.GetComponent<C>() != nullptr; }, "", "");
  }

  template <class C>
  TypeBuilder& TargetRequiresInChildren() {
    return AddTargetNeed<C>(
        [](const GameObject& object) { return object.GetComponentInChildren<C>() != nullptr; },
        " on it or an active object below it", "");
  }

  template <class C>
  TypeBuilder& TargetChildRequires(std::string child) {
    return AddTargetNeed<C>(
        [](const GameObject& object) { return object.GetComponent<C>() != nullptr; }, "",
        std::move(child));
  }

  template <class C>
  TypeBuilder& AtLeastInChildren(std::size_t count) {
    static_assert(std::is_base_of_v<Component, C>, "a type can only require a component");
    info_.countsBelow.push_back({&TypeRegistry::Of<C>,
                                 [](const GameObject& object) {
                                   std::vector<C*> found;
                                   object.GetComponentsInChildren(found, true);
                                   return found.size();
                                 },
                                 count});
    return *this;
  }

  TypeBuilder& TargetsTemplateRoots() {
    type_builder_detail::MarkTemplateRoots(info_.fields, info_.name);
    return *this;
  }

  TypeBuilder& NeedsTaggedInScene(const ProjectTag& tag, std::size_t count = 1) {
    info_.tagNeeds.push_back({&tag, count, nullptr, nullptr});
    return *this;
  }

  template <class C>
  TypeBuilder& NeedsTaggedInScene(const ProjectTag& tag, std::size_t count = 1) {
    static_assert(std::is_base_of_v<Component, C>, "a tagged object can only need a component");
    info_.tagNeeds.push_back({&tag, count, &TypeRegistry::Of<C>, [](const GameObject& object) {
                                return object.GetComponent<C>() != nullptr;
                              }});
    return *this;
  }

  template <class C>
  TypeBuilder& ArgumentRequires() {
    static_assert(std::is_base_of_v<Component, C>, "an argument can only require a component");
    type_builder_detail::MarkArgumentNeed(
        info_, {&TypeRegistry::Of<C>,
                [](const GameObject& object) { return object.GetComponent<C>() != nullptr; },
                "on the same object"});
    return *this;
  }

  TypeBuilder& NeedsMainCamera() {
    info_.needsMainCamera = true;
    return *this;
  }

  template <class C>
  TypeBuilder& NeedsInScene() {
    info_.sceneNeeds.push_back(&TypeRegistry::Of<C>);
    return *this;
  }

  template <auto Method>
  TypeBuilder& Operation(std::string name) {
    info_.operations.push_back(meteors::Operation::Of<T, Method>(std::move(name)));
    return *this;
  }

 private:
  template <class C>
  TypeBuilder& AddCompanion(bool (*isFound)(const GameObject&), const char* where) {
    static_assert(std::is_base_of_v<Component, C>, "a type can only require a component");
    info_.companions.push_back({&TypeRegistry::Of<C>, isFound, where});
    return *this;
  }

  template <class C>
  TypeBuilder& AddTargetNeed(bool (*isFound)(const GameObject&), const char* where,
                             std::string child) {
    static_assert(std::is_base_of_v<Component, C>, "a target can only require a component");
    type_builder_detail::MarkTargetNeed(
        info_.fields, {{&TypeRegistry::Of<C>, isFound, where}, std::move(child)}, info_.name);
    return *this;
  }

  TypeInfo& info_;
  std::optional<UnsetPart> (*lastUnsetCheck_)(const void*) = nullptr;
  std::optional<UnsetPart> (*lastUnsetEntryCheck_)(const void*) = nullptr;
};

// Fields of a value record (a plain struct inside a list, such as a skin's pictures).
template <class T>
class RecordBuilder {
 public:
  explicit RecordBuilder(std::vector<FieldInfo>& fields) : fields_(fields) {}

  template <auto Member>
  RecordBuilder& Field(std::string name) {
    fields_.push_back(type_builder_detail::MakeField<T, Member>(std::move(name)));
    lastUnsetCheck_ = type_builder_detail::UnsetCheck<T, Member>();
    return *this;
  }

  // As TypeBuilder::Required.
  RecordBuilder& Required() {
    type_builder_detail::MarkRequired(fields_, lastUnsetCheck_, SimpleTypeName<T>());
    return *this;
  }

  // As TypeBuilder::Within.
  RecordBuilder& Within(double minimum, double maximum) {
    type_builder_detail::MarkWithin(fields_, minimum, maximum, SimpleTypeName<T>());
    return *this;
  }

 private:
  std::vector<FieldInfo>& fields_;
  std::optional<UnsetPart> (*lastUnsetCheck_)(const void*) = nullptr;
};

// Reads a field of `self`, an `owner`, from `node` and checks it against its range.
void LoadField(const FieldInfo& field, std::string_view owner, void* self, const DataNode& node,
               LoadContext& context);

// Reads a record's fields from an object of the same names; unknown keys are errors.
void LoadRecord(const std::vector<FieldInfo>& fields, std::string_view owner, void* record,
                const DataNode& node, LoadContext& context);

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
    LoadRecord(Fields(), SimpleTypeName<T>(), &value, node, context);
  }
  static void Remap(T& value, ReferenceRemapper& map) {
    for (const FieldInfo& field : Fields()) field.remap(&value, map);
  }
};

// The first required field of the record that is unset.
std::optional<UnsetPart> UnsetRecordField(const std::vector<FieldInfo>& fields, const void* record);

template <DescribedRecord T>
struct FieldRequirement<T> {
  static std::optional<UnsetPart> Unset(const T& value) {
    return UnsetRecordField(FieldCodec<T>::Fields(), &value);
  }
};

template <DescribedRecord T>
struct FieldTemplates<T> {
  static void ForEach(const T& value, TemplateVisitor& visit) {
    for (const FieldInfo& field : FieldCodec<T>::Fields()) field.forEachTemplate(&value, visit);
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
      info.actsWhenCreated = ActsWhenCreated<T>();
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
