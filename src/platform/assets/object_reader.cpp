/*
 * Turns the JSON nodes of a data file into detached game objects, keeping the path of each key so
 * that a failure can name its place. ReadObject starts an object empty or as a template's copy,
 * applies the keys given and recurses into its children. Component fields are only queued on the
 * way: ReadFields loads them once the objects exist, and CheckRequirements comes last, since it
 * judges field values. Both queues hold raw component pointers, so the trees ReadObject returned
 * must stay alive until these passes are done.
 */
#include "platform/assets/object_reader.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/assets/requirement_check.h"
#include "platform/data/data_limits.h"
#include "platform/data/field_codec.h"
#include "platform/data/spelling_hint.h"
#include "platform/data/type_builder.h"
#include "platform/scene/tags_and_layers.h"
#include "platform/scene/type_info.h"
#include "platform/scene/world.h"

namespace meteors {

namespace {

// A key listed here passes StartObject's check but takes effect only where StartObject or
// ReadObject reads it; one added here alone would be accepted and ignored.
constexpr std::array<std::string_view, 10> kObjectKeys = {
    "template", "name",     "tag",   "layer",      "active",
    "position", "rotation", "scale", "components", "children"};

std::string Suggestion(std::string_view wanted, const std::vector<std::string>& known) {
  const std::string closest = ClosestName(wanted, known);
  return closest.empty() ? std::string() : "; did you mean '" + closest + "'?";
}

std::vector<std::string> ObjectKeyNames() { return {kObjectKeys.begin(), kObjectKeys.end()}; }

// Leaves out registered types without a create function, because ReadComponent refuses those and a
// suggestion must be a name it would take.
std::vector<std::string> ComponentTypeNames() {
  std::vector<std::string> names;
  for (const TypeInfo* info : TypeRegistry::All()) {
    if (info->create) names.push_back(info->name);
  }
  return names;
}

std::vector<std::string> FieldNames(const TypeInfo& info) {
  std::vector<std::string> names;
  for (const FieldInfo& field : info.fields) names.push_back(field.name);
  return names;
}

// The place in the project's `table` of the name `node` holds; `kind` names the table's
// entries in the message when the name is not there.
int ReadTableEntry(const DataNode& node, const std::string& kind,
                   const std::vector<std::string>& table, LoadContext& context) {
  std::string name;
  FieldCodec<std::string>::Load(name, node, context);
  const auto entry = std::ranges::find(table, name);
  if (entry == table.end()) {
    context.Fail("unknown " + kind + " '" + name + "'" + Suggestion(name, table) + " (" + kind +
                 "s are listed in project.json)");
  }
  return static_cast<int>(entry - table.begin());
}

// Runs `read` with the path entered at `key`.
template <class F>
void At(LoadContext& context, std::string_view key, F&& read) {
  // While read runs, the key is on the path, so a failure inside names it; Pop puts the path back
  // for what is read next.
  context.Push(key);
  read();
  context.Pop();
}

}  // namespace

std::unique_ptr<GameObject> ObjectReader::StartObject(const DataNode& node) {
  if (!node.IsObject()) FailExpected("an object", node, context_);
  // Keys are checked before anything is made, so a misspelt one fails instead of being skipped by
  // ReadObject, which asks only for the keys it knows.
  for (std::size_t i = 0; i < node.Size(); ++i) {
    const std::string key = node.KeyAt(i);
    bool known = false;
    for (std::string_view allowed : kObjectKeys) known = known || key == allowed;
    if (!known) {
      At(context_, key, [&] {
        context_.Fail("unknown key" + Suggestion(key, ObjectKeyNames()) + " (an object has " +
                      JoinNames(ObjectKeyNames()) + ")");
      });
    }
  }
  const DataNode templateName = node.Member("template");
  if (templateName.IsNull()) {
    auto object = std::make_unique<GameObject>();
    object->SetName("GameObject");
    return object;
  }
  std::unique_ptr<GameObject> copy;
  At(context_, "template", [&] {
    if (!templateName.IsString()) FailExpected("a template name", templateName, context_);
    const Template* source = context_.FindTemplate(templateName.AsString());
    if (!source) context_.FailNoTemplate(templateName.AsString());
    // A copy, because the library keeps one template for the whole run and the keys read next must
    // change only this object.
    copy = World::CopyDetached(source->Root());
  });
  return copy;
}

std::unique_ptr<GameObject> ObjectReader::ReadObject(const DataNode& node) {
  const bool fromTemplate = node.IsObject() && node.Has("template");
  std::unique_ptr<GameObject> object = StartObject(node);
  // A template's root was spared what only its place can give (a parent); the copy is
  // checked again where it is placed.
  if (fromTemplate) {
    // Listed under the object's own path for now; ReadComponent moves a component to its entry's
    // path if the file has one. Components of objects below the root are not listed.
    for (const auto& component : object->Components()) {
      read_.emplace_back(component.get(), context_.CurrentPath());
    }
  }
  Transform& transform = object->GetTransform();

  // Each key is optional, and one left out keeps what StartObject gave. The order of work is the
  // order here, not that of the keys in the file.
  if (node.Has("name")) {
    At(context_, "name", [&] {
      std::string name;
      FieldCodec<std::string>::Load(name, node.Member("name"), context_);
      object->SetName(std::move(name));
    });
  }
  if (node.Has("tag")) {
    At(context_, "tag", [&] {
      object->SetTag(ReadTableEntry(node.Member("tag"), "tag", TagsAndLayers::Tags(), context_));
    });
  }
  if (node.Has("layer")) {
    At(context_, "layer", [&] {
      object->SetLayer(
          ReadTableEntry(node.Member("layer"), "layer", TagsAndLayers::Layers(), context_));
    });
  }
  if (node.Has("active")) {
    At(context_, "active", [&] {
      bool active = true;
      FieldCodec<bool>::Load(active, node.Member("active"), context_);
      object->SetActive(active);
    });
  }
  if (node.Has("position")) {
    At(context_, "position", [&] {
      // The value is loaded into a local and the node's numbers are checked before the transform
      // is touched, so one beyond the world's extent is never set. Rotation and scale go the same
      // way.
      Vec3 position = transform.LocalPosition();
      FieldCodec<Vec3>::Load(position, node.Member("position"), context_);
      CheckNumbersWithin(node.Member("position"), -DataLimits::kWorldExtent,
                         DataLimits::kWorldExtent, "an object needs its position", context_);
      transform.SetLocalPosition(position);
    });
  }
  if (node.Has("rotation")) {
    At(context_, "rotation", [&] {
      float degrees = 0;
      FieldCodec<float>::Load(degrees, node.Member("rotation"), context_);
      CheckNumbersWithin(node.Member("rotation"), -DataLimits::kDegrees, DataLimits::kDegrees,
                         "an object needs its rotation", context_);
      transform.SetLocalRotation(degrees);
    });
  }
  if (node.Has("scale")) {
    At(context_, "scale", [&] {
      Vec3 scale = transform.LocalScale();
      FieldCodec<Vec3>::Load(scale, node.Member("scale"), context_);
      CheckNumbersWithin(node.Member("scale"), -DataLimits::kScale, DataLimits::kScale,
                         "an object needs its scale", context_);
      transform.SetLocalScale(scale);
    });
  }
  if (node.Has("components")) {
    At(context_, "components",
       [&] { ReadComponents(*object, node.Member("components"), fromTemplate); });
  }
  if (node.Has("children")) {
    At(context_, "children", [&] {
      const DataNode children = node.Member("children");
      if (!children.IsArray()) FailExpected("an array of objects", children, context_);
      for (std::size_t i = 0; i < children.Size(); ++i) {
        context_.PushIndex(i);
        // The child is read completely before it gets its parent, so a need for a parent can be
        // judged only later, in CheckRequirements.
        object->AddChild(ReadObject(children.At(i)));
        context_.Pop();
      }
    });
  }
  return object;
}

void ObjectReader::ReadComponents(GameObject& object, const DataNode& list, bool fromTemplate) {
  if (!list.IsArray()) FailExpected("an array of components", list, context_);
  for (std::size_t i = 0; i < list.Size(); ++i) {
    context_.PushIndex(i);
    ReadComponent(object, list.At(i), fromTemplate);
    context_.Pop();
  }
}

void ObjectReader::ReadComponent(GameObject& object, const DataNode& entry, bool fromTemplate) {
  if (!entry.IsObject()) FailExpected("a component {\"type\": ..., fields...}", entry, context_);
  const DataNode typeName = entry.Member("type");
  const TypeInfo* info = nullptr;
  At(context_, "type", [&] {
    if (!typeName.IsString()) FailExpected("a component type name", typeName, context_);
    info = TypeRegistry::Find(typeName.AsString());
    if (!info || !info->create) {
      context_.Fail("unknown component type '" + typeName.AsString() + "'" +
                    Suggestion(typeName.AsString(), ComponentTypeNames()));
    }
  });

  // On a template copy, an entry of a type the copy already has sets that one's fields.
  Component* component = nullptr;
  if (fromTemplate) {
    // Only the first match is taken, by the address of its TypeInfo. Without a template two
    // entries of one type make two components; on a copy the second sets the same component as the
    // first.
    for (const auto& existing : object.Components()) {
      if (&existing->Type() == info) {
        component = existing.get();
        break;
      }
    }
  }
  if (!component) {
    std::unique_ptr<Component> made = info->create();
    component = made.get();
    object.AddComponent(std::move(made));
  }
  // A component is listed once, so it is checked once. One copied from a template is already
  // listed at its object's path and now gets the path of this entry.
  const auto listed =
      std::ranges::find(read_, component, [](const auto& entry) { return entry.first; });
  if (listed != read_.end()) {
    listed->second = context_.CurrentPath();
  } else {
    read_.emplace_back(component, context_.CurrentPath());
  }

  for (std::size_t i = 0; i < entry.Size(); ++i) {
    const std::string key = entry.KeyAt(i);
    if (key == "type") continue;
    context_.Push(key);
    // Set at once, since it refers to no other object. It is tested before FindField, so a type's
    // field of this name could not be reached from a file.
    if (key == "enabled") {
      bool enabled = true;
      FieldCodec<bool>::Load(enabled, entry.ValueAt(i), context_);
      component->SetEnabled(enabled);
    } else if (const FieldInfo* field = info->FindField(key)) {
      // Kept with its full path, key included, because the context has moved on by the time
      // ReadFields loads it.
      pending_.push_back({component, field, entry.ValueAt(i), context_.CurrentPath()});
    } else {
      const std::vector<std::string> names = FieldNames(*info);
      context_.Fail(
          "unknown field of " + info->name + Suggestion(key, names) +
          (names.empty() ? " (it has no fields)" : " (its fields are " + JoinNames(names) + ")"));
    }
    context_.Pop();
  }
}

// Loads fields in the order their entries were read; fields of a template copy that no entry names
// are not touched. Each pending field replaces the context's path with its own, so the caller's is
// put back at the end.
void ObjectReader::ReadFields() {
  const LoadContext::Path outside = context_.CurrentPath();
  for (const PendingField& pending : pending_) {
    context_.SetPath(pending.path);
    Component& component = *pending.component;
    LoadField(*pending.field, component.Type().name, component.Type().self(component),
              pending.value, context_);
  }
  pending_.clear();
  context_.SetPath(outside);
}

// Must follow ReadFields: a field still waiting in pending_ would be judged by the value it had
// before the file's was loaded.
void ObjectReader::CheckRequirements() {
  const LoadContext::Path outside = context_.CurrentPath();
  for (const auto& [component, path] : read_) {
    context_.SetPath(path);
    RequirementCheck::CheckComponent(*component, context_);
  }
  read_.clear();
  context_.SetPath(outside);
}

}  // namespace meteors
