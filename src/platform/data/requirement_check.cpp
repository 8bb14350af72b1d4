/*
 * Checks loaded components, data assets and scenes against the needs declared in their TypeInfo,
 * and throws through the context's Fail at the first need that is not met. The checks of a single
 * component or asset read its field values through the type's accessors, so they must run after
 * the fields are filled. The two scene checks walk the object trees and follow template fields
 * into the templates they name, because a need or its answer may sit in either. Both walks
 * remember the templates they have entered, so templates that name each other do not loop.
 */
#include "platform/data/requirement_check.h"

#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/data/data_asset.h"
#include "platform/data/field_targets.h"
#include "platform/render/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/scene/type_info.h"

namespace meteors {

namespace {

// Fails on the first object a field points at that lacks what the field's needs ask for.
class TargetNeedCheck : public TargetVisitor {
 public:
  TargetNeedCheck(const TypeInfo& type, const FieldInfo& field, LoadContext& context)
      : type_(type), field_(field), context_(context) {}

  void operator()(const GameObject& target, const Template* source,
                  const std::string& path) override {
    for (const TargetNeed& need : field_.targetNeeds) {
      // Without a child name the target itself must have the companion. A named child that is
      // missing leaves `holder` null, which the next line tests before it calls isFound.
      const GameObject* holder = need.child.empty() ? &target : target.FindChild(need.child);
      if (holder && need.companion.isFound(*holder)) continue;
      const std::string shown =
          source ? "template " + source->Name() : "'" + std::string(target.Name()) + "'";
      std::string wanted = "a " + need.companion.type().name + need.companion.where;
      if (!need.child.empty()) wanted = "a child '" + need.child + "' with " + wanted;
      const std::string lack = holder ? "none" : "no child of that name";
      context_.Fail(type_.name + " needs its field '" + field_.name + path + "' to " +
                    (source ? "name a template whose root has " : "point at an object with ") +
                    wanted + ", and " + shown + " has " + lack);
    }
  }

 private:
  // These are references, so the check must not outlive its arguments; CheckFields builds one for
  // each field and drops it after the visit.
  const TypeInfo& type_;
  const FieldInfo& field_;
  LoadContext& context_;
};

// `self` must be the object that `type` describes, since the accessors get it as an untyped
// pointer.
void CheckFields(const TypeInfo& type, const void* self, LoadContext& context) {
  for (const FieldInfo& field : type.fields) {
    if (!field.targetNeeds.empty()) {
      TargetNeedCheck check(type, field, context);
      field.forEachTarget(self, check);
    }
    if (field.range) {
      const double value = field.number(self);
      const auto [minimum, maximum] = *field.range;
      // Both ends are allowed. The test is negated so that NaN, for which both comparisons are
      // false, fails too.
      if (!(value >= minimum && value <= maximum)) {
        std::ostringstream text;
        text << type.name << " needs its field '" << field.name << "' from " << minimum << " to "
             << maximum << ", got " << value;
        context.Fail(text.str());
      }
    }
    // `requiredWith` is an index into this same type's fields and names a list; while that list is
    // empty, the field may stay unset.
    const FieldInfo* list = field.requiredWith ? &type.fields[*field.requiredWith] : nullptr;
    if (field.unset && !(list && list->count(self) == 0)) {
      if (const std::optional<UnsetPart> part = field.unset(self)) {
        // The part's path points into a list: if the third entry is the first unset one, it is
        // "[2]" and follows the field's name directly.
        context.Fail(type.name + " needs its field '" + field.name + part->path + "' set to " +
                     part->wanted + (list ? " while '" + list->name + "' has entries" : ""));
      }
    }
    if (field.count && field.count(self) < field.minCount) {
      context.Fail(type.name + " needs its field '" + field.name + "' to have at least " +
                   std::to_string(field.minCount) + " entries, got " +
                   std::to_string(field.count(self)));
    }
  }
}

// What, in an object tree or in the templates it names, needs a main camera: "" for
// nothing, else how the need is reached ("GroundBaseColliderController of template
// CityWorld"). Each template is looked into once.
class MainCameraNeed : public TemplateVisitor {
 public:
  // Looks at an object's own components before its children and returns the first need it meets.
  // If type A has a field f that names template T, and T's root holds a B that needs the camera,
  // the visit sets `found_` to "template T, whose B" and the result is "A.f names template T,
  // whose B".
  std::string In(const GameObject& object) {
    for (const auto& component : object.Components()) {
      const TypeInfo& type = component->Type();
      if (type.needsMainCamera) return type.name;
      if (!type.self) continue;
      const void* self = type.self(const_cast<Component&>(*component));
      for (const FieldInfo& field : type.fields) {
        if (!field.forEachTemplate) continue;
        field.forEachTemplate(self, *this);
        if (!found_.empty()) return type.name + "." + field.name + " names " + found_;
      }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
      std::string need = In(*object.Child(i));
      if (!need.empty()) return need;
    }
    return {};
  }

  void operator()(const Template& source) override {
    // The first need found is kept. A template is marked before it is searched, so one that names
    // itself, directly or through others, is not entered again.
    if (!found_.empty() || !seen_.insert(&source).second) return;
    // The nested search has its own `found_`, so a need deeper down does not mix with this one's
    // wording. The seen set is handed in and taken back, so that templates searched inside are not
    // searched again later.
    MainCameraNeed inside;
    inside.seen_ = seen_;
    const std::string need = inside.In(source.Root());
    seen_ = std::move(inside.seen_);
    if (!need.empty()) found_ = "template " + source.Name() + ", whose " + need;
  }

 private:
  std::set<const Template*> seen_;
  std::string found_;
};

// The types of every component in object trees and in the templates they name, at any
// depth, each template looked into once.
class HeldTypes : public TemplateVisitor {
 public:
  void In(const GameObject& object) {
    for (const auto& component : object.Components()) {
      const TypeInfo& type = component->Type();
      // A type is known by the address of its TypeInfo, and insert reports true just the first
      // time, so `order_` has no duplicates.
      if (held_.insert(&type).second) order_.push_back(&type);
      if (!type.self) continue;
      const void* self = type.self(const_cast<Component&>(*component));
      for (const FieldInfo& field : type.fields) {
        if (field.forEachTemplate) field.forEachTemplate(self, *this);
      }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) In(*object.Child(i));
  }

  void operator()(const Template& source) override {
    // Marking comes before the descent, which ends cycles between templates.
    if (seen_.insert(&source).second) In(source.Root());
  }

  bool Holds(const TypeInfo& type) const { return held_.count(&type) != 0; }
  // In the order first met.
  const std::vector<const TypeInfo*>& Types() const { return order_; }

 private:
  std::set<const Template*> seen_;
  std::set<const TypeInfo*> held_;
  // The set is sorted by address, which can differ between runs; this list keeps the order of the
  // walk, so the first failure reported does not depend on it.
  std::vector<const TypeInfo*> order_;
};

}  // namespace

void RequirementCheck::CheckComponent(const Component& component, LoadContext& context) {
  const TypeInfo& type = component.Type();
  for (const Companion& companion : type.companions) {
    if (!companion.isFound(component.Object())) {
      context.Fail(type.name + " needs a " + companion.type().name + " " + companion.where);
    }
  }
  if (type.needsChild && component.Object().ChildCount() == 0) {
    context.Fail(type.name + " needs a child object (it works from its object's first child)");
  }
  // The root of a template has no parent in its own file, so the check is left out while a
  // template's file is read.
  if (type.needsParent && !component.Object().Parent() && context.OwnTemplate().empty()) {
    context.Fail(type.name + " needs a parent object (it works on the object above it)");
  }
  if (type.self) CheckFields(type, type.self(const_cast<Component&>(component)), context);
}

// `type` must have `assetSelf`, which is called without a test, unlike `self` for components.
void RequirementCheck::CheckAsset(const TypeInfo& type, const DataAsset& asset,
                                  LoadContext& context) {
  CheckFields(type, type.assetSelf(const_cast<DataAsset&>(asset)), context);
}

void RequirementCheck::CheckMainCamera(const SceneData& scene, LoadContext& context) {
  if (scene.MainCamera()) return;
  for (std::size_t i = 0; i < scene.roots.size(); ++i) {
    const std::string need = MainCameraNeed().In(*scene.roots[i]);
    if (need.empty()) continue;
    // The index of the root becomes part of the message's path. No Pop is needed, because Fail
    // throws.
    context.PushIndex(i);
    context.Fail(need + " needs a main camera, and the scene has none: give an active object " +
                 "the tag \"MainCamera\" and an enabled Camera");
  }
}

void RequirementCheck::CheckSceneNeeds(const SceneData& scene, LoadContext& context) {
  HeldTypes held;
  // All roots are collected before any need is tested, so an object may need a type that a later
  // root holds.
  for (const auto& root : scene.roots) held.In(*root);
  for (const TypeInfo* type : held.Types()) {
    for (const auto need : type->sceneNeeds) {
      // The match is on the exact type: a component of a derived type with its own TypeInfo does
      // not meet the need.
      if (held.Holds(need())) continue;
      context.Fail(type->name + " needs a " + need().name + " in the scene, and the scene has " +
                   "none: place an object with one, or a template that holds one");
    }
  }
}

}  // namespace meteors
