/*
 * Checks loaded components, data assets and whole scenes against the needs recorded in their
 * TypeInfo, and fails through the LoadContext at the first one unmet. CheckComponent and
 * CheckAsset look at one item and share CheckFields, while CheckMainCamera and CheckSceneNeeds
 * walk the scene's roots. The scene walks also follow fields that name templates, through visitors
 * that remember the templates already seen, so templates naming each other do not loop. Fields
 * must be loaded first, because the checks read their present values.
 */
#include "platform/assets/requirement_check.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/data/data_asset.h"
#include "platform/data/field_targets.h"
#include "platform/data/spelling_hint.h"
#include "platform/render/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/scene/type_info.h"

namespace meteors {

namespace {

// Fails on the first object a field points at that is not what the field's needs ask for.
class TargetNeedCheck : public TargetVisitor {
 public:
  TargetNeedCheck(const TypeInfo& type, const FieldInfo& field, LoadContext& context)
      : type_(type), field_(field), context_(context) {}

  void operator()(const GameObject& target, const Template* source,
                  const std::string& path) override {
    if (field_.templateRootsOnly) CheckTemplateRoot(target, source, path);
    for (const TargetNeed& need : field_.targetNeeds) {
      // An empty child name means the target itself must meet the need. When a named child is
      // absent, holder is null and the message reports the missing child instead of a missing
      // companion.
      const GameObject* holder = need.child.empty() ? &target : target.FindChild(need.child);
      if (holder && need.companion.isFound(*holder)) continue;
      const std::string shown =
          source ? "template " + source->Name() : "'" + std::string(target.Name()) + "'";
      std::string wanted = WithArticle(need.companion.type().name) + need.companion.where;
      if (!need.child.empty()) wanted = "a child '" + need.child + "' with " + wanted;
      const std::string lack = holder ? "none" : "no child of that name";
      context_.Fail(type_.name + " needs its field '" + field_.name + path + "' to " +
                    (source ? "name a template whose root has " : "point at an object with ") +
                    wanted + ", and " + shown + " has " + lack);
    }
  }

 private:
  void CheckTemplateRoot(const GameObject& target, const Template* source,
                         const std::string& path) const {
    // A field that names a template brings it as source; otherwise the target's SourceTemplate is
    // used. The root is compared by address, so an object further down inside a template fails.
    const Template* holder = source ? source : target.SourceTemplate();
    if (holder && &holder->Root() == &target) return;
    context_.Fail(type_.name + " needs its field '" + field_.name + path +
                  "' to point at a template's root (\"template:Name\"), and '" +
                  std::string(target.Name()) + "' is " +
                  (holder ? "inside template " + holder->Name() : "an object of this file"));
  }

  const TypeInfo& type_;
  const FieldInfo& field_;
  LoadContext& context_;
};

// Checks each field in declaration order for what it points at, whether it is set and whether it
// has enough entries. self must be the pointer that type.self or type.assetSelf returns, as the
// field functions work on it.
void CheckFields(const TypeInfo& type, const void* self, LoadContext& context) {
  for (const FieldInfo& field : type.fields) {
    if (!field.targetNeeds.empty() || field.templateRootsOnly) {
      TargetNeedCheck check(type, field, context);
      field.forEachTarget(self, check);
    }
    // requiredWith is the index of a list field in the same type. While that list is empty this
    // field may stay unset; with one entry or more, or without requiredWith, it must be set. The
    // list field must have a count function, since it is called untested.
    const FieldInfo* list = field.requiredWith ? &type.fields[*field.requiredWith] : nullptr;
    if (field.unset && !(list && list->count(self) == 0)) {
      if (const std::optional<UnsetPart> part = field.unset(self)) {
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
  // Goes depth first through the object's components, the templates their fields name, then its
  // children, and stops at the first need. Inactive objects are searched as well. Through a
  // template the answer reads like "A.f names template T, whose B".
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
    // Once a need is found, the field's remaining templates are passed over. The insert also turns
    // away a template seen before, which ends cycles.
    if (!found_.empty() || !seen_.insert(&source).second) return;
    MainCameraNeed inside;
    // The nested search has its own found_, so its answer can be worded as part of this
    // template's, but it starts from the templates already seen and hands the larger set back.
    inside.seen_ = seen_;
    const std::string need = inside.In(source.Root());
    seen_ = std::move(inside.seen_);
    if (!need.empty()) found_ = "template " + source.Name() + ", whose " + need;
  }

 private:
  std::set<const Template*> seen_;
  std::string found_;
};

// Shows `visit` every template the component's fields name.
void VisitNamedTemplates(const Component& component, TemplateVisitor& visit) {
  const TypeInfo& type = component.Type();
  if (!type.self) return;
  const void* self = type.self(const_cast<Component&>(component));
  for (const FieldInfo& field : type.fields) {
    if (field.forEachTemplate) field.forEachTemplate(self, visit);
  }
}

// The types of every component in object trees and in the templates they name, at any
// depth, each template looked into once.
class HeldTypes : public TemplateVisitor {
 public:
  void In(const GameObject& object) {
    for (const auto& component : object.Components()) {
      const TypeInfo& type = component->Type();
      // order_ is kept beside held_ because a set of pointers is sorted by address, which could
      // make the first failure reported differ between runs.
      if (held_.insert(&type).second) order_.push_back(&type);
      VisitNamedTemplates(*component, *this);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) In(*object.Child(i));
  }

  void operator()(const Template& source) override {
    if (seen_.insert(&source).second) In(source.Root());
  }

  bool Holds(const TypeInfo& type) const { return held_.count(&type) != 0; }
  // In the order first met.
  const std::vector<const TypeInfo*>& Types() const { return order_; }

 private:
  std::set<const Template*> seen_;
  std::set<const TypeInfo*> held_;
  std::vector<const TypeInfo*> order_;
};

// Objects of a tree that meet a tag need and are active once the tree's root is.
std::size_t CountTagged(const GameObject& object, const TagNeed& need) {
  // The object's own active state is not looked at, only its children's: a template's root counts
  // as active, and CheckSceneNeeds tests a scene root before calling. An inactive child leaves out
  // its whole subtree.
  std::size_t count =
      object.CompareTag(*need.tag) && (!need.isFound || need.isFound(object)) ? 1 : 0;
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    const GameObject& child = *object.Child(i);
    if (child.ActiveSelf()) count += CountTagged(child, need);
  }
  return count;
}

// A tag need of a type that the tree holding it leaves `missing` objects short, having looked
// in the templates `within`, innermost first.
struct UnmetTagNeed {
  const TypeInfo* type;
  const TagNeed* need;
  std::size_t missing;
  std::vector<std::string> within;
};

// The tag needs of the types in object trees and in the templates they name, at any depth,
// less what each template meets itself; each template is looked into once.
class TagNeeds : public TemplateVisitor {
 public:
  // Appends each need with missing at its full count. Objects inside templates are credited in
  // UnmetIn, those of the scene in CheckSceneNeeds.
  void Collect(const GameObject& object, std::vector<UnmetTagNeed>& out) {
    for (const auto& component : object.Components()) {
      const TypeInfo& type = component->Type();
      for (const TagNeed& need : type.tagNeeds) out.push_back({&type, &need, need.count, {}});
      // The visitor call has no output argument, so this tells operator() where to append.
      collecting_ = &out;
      VisitNamedTemplates(*component, *this);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Collect(*object.Child(i), out);
  }

  void operator()(const Template& source) override {
    // UnmetIn may run Collect on the template's tree, which points collecting_ at a local vector.
    // The target is remembered here and put back, as the same visit may go on to another template.
    std::vector<UnmetTagNeed>* out = collecting_;
    const std::vector<UnmetTagNeed>& unmet = UnmetIn(source);
    out->insert(out->end(), unmet.begin(), unmet.end());
    collecting_ = out;
  }

 private:
  const std::vector<UnmetTagNeed>& UnmetIn(const Template& source) {
    // A template met again while it is looked into adds nothing.
    const auto [entry, fresh] = unmet_.try_emplace(&source);
    if (!fresh) return entry->second;
    std::vector<UnmetTagNeed> unmet;
    Collect(source.Root(), unmet);
    std::erase_if(unmet, [&](UnmetTagNeed& need) {
      // With a count of 3 and one match in the template, missing falls to 2 and the need is passed
      // on. With five matches it falls by 3, not 5, so the unsigned value cannot wrap, and the
      // need is dropped.
      need.missing -= std::min(need.missing, CountTagged(source.Root(), *need.need));
      need.within.push_back(source.Name());
      return need.missing == 0;
    });
    // The entry is still valid although nested calls may have added templates, because insertion
    // into a std::map does not move its elements.
    entry->second = std::move(unmet);
    return entry->second;
  }

  std::map<const Template*, std::vector<UnmetTagNeed>> unmet_;
  std::vector<UnmetTagNeed>* collecting_ = nullptr;
};

std::string TagNeedLine(const UnmetTagNeed& unmet, std::size_t found) {
  const TagNeed& need = *unmet.need;
  std::string holder = unmet.type->name;
  // With A and B in within, this gives "X (template A, named by template B)".
  for (std::size_t i = 0; i < unmet.within.size(); ++i) {
    holder += (i == 0 ? " (template " : ", named by template ") + unmet.within[i];
  }
  if (!unmet.within.empty()) holder += ")";
  const std::string wanted =
      (need.count == 1 ? "an active object" : std::to_string(need.count) + " active objects") +
      " tagged \"" + need.tag->Name() + "\"" +
      (need.companion ? " with " + WithArticle(need.companion().name) : "");
  const std::string where = unmet.within.empty()       ? "the scene"
                            : unmet.within.size() == 1 ? "that template or the scene"
                                                       : "those templates or the scene";
  const std::string has = found == 0   ? "there is none: add one"
                          : found == 1 ? "there is 1: add more"
                                       : "there are " + std::to_string(found) + ": add more";
  return holder + " needs " + wanted + " in " + where + ", and " + has;
}

}  // namespace

// Companions, children and counts are looked up from the component's object, so the component must
// be attached and the tree around it built.
void RequirementCheck::CheckComponent(const Component& component, LoadContext& context) {
  const TypeInfo& type = component.Type();
  for (const Companion& companion : type.companions) {
    if (!companion.isFound(component.Object())) {
      context.Fail(type.name + " needs " + WithArticle(companion.type().name) + " " +
                   companion.where);
    }
  }
  if (type.needsChild && component.Object().ChildCount() == 0) {
    context.Fail(type.name + " needs a child object (it works from its object's first child)");
  }
  // With a non-empty OwnTemplate the need is let pass, since a template's root gets a parent only
  // where its copy is placed.
  if (type.needsParent && !component.Object().Parent() && context.OwnTemplate().empty()) {
    context.Fail(type.name + " needs a parent object (it works on the object above it)");
  }
  for (const CountBelow& below : type.countsBelow) {
    const std::size_t found = below.found(component.Object());
    if (found >= below.count) continue;
    context.Fail(type.name + " needs " + std::to_string(below.count) + " " + below.type().name +
                 " components on its object or below it, active or not, and it has " +
                 std::to_string(found));
  }
  if (type.self) CheckFields(type, type.self(const_cast<Component&>(component)), context);
}

void RequirementCheck::CheckAsset(const TypeInfo& type, const DataAsset& asset,
                                  LoadContext& context) {
  CheckFields(type, type.assetSelf(const_cast<DataAsset&>(asset)), context);
}

void RequirementCheck::CheckMainCamera(const SceneData& scene, LoadContext& context) {
  if (scene.MainCamera()) return;
  for (std::size_t i = 0; i < scene.roots.size(); ++i) {
    const std::string need = MainCameraNeed().In(*scene.roots[i]);
    if (need.empty()) continue;
    // The root's index is pushed only for the message; no Pop follows because Fail does not
    // return.
    context.PushIndex(i);
    context.Fail(need + " needs a main camera, and the scene has none: give an active object " +
                 "the tag \"MainCamera\" and an enabled Camera");
  }
}

void RequirementCheck::CheckSceneNeeds(const SceneData& scene, LoadContext& context) {
  // The types of all roots are gathered before a need is judged, so a component and what it needs
  // may stand in different roots, in either order. A type held only by a named template counts as
  // present.
  HeldTypes held;
  for (const auto& root : scene.roots) held.In(*root);
  for (const TypeInfo* type : held.Types()) {
    for (const auto need : type->sceneNeeds) {
      if (held.Holds(need())) continue;
      context.Fail(type->name + " needs " + WithArticle(need().name) +
                   " in the scene, and the scene has " +
                   "none: place an object with one, or a template that holds one");
    }
  }
  // One TagNeeds serves all roots, so a template named from several is walked once and its unmet
  // needs are reused.
  TagNeeds tagNeeds;
  for (std::size_t i = 0; i < scene.roots.size(); ++i) {
    std::vector<UnmetTagNeed> unmet;
    tagNeeds.Collect(*scene.roots[i], unmet);
    for (const UnmetTagNeed& need : unmet) {
      // Matches are counted over the whole scene, whichever root has the need, and each need is
      // judged alone, so one object can satisfy several.
      std::size_t inScene = 0;
      for (const auto& root : scene.roots) {
        if (root->ActiveSelf()) inScene += CountTagged(*root, *need.need);
      }
      if (inScene >= need.missing) continue;
      context.PushIndex(i);
      // The number shown includes what the templates supplied: a count of 3 with 2 still missing
      // and 1 match in the scene gives 3 - 2 + 1 = 2, so the message says there are 2.
      context.Fail(TagNeedLine(need, need.need->count - need.missing + inScene));
    }
  }
}

}  // namespace meteors
