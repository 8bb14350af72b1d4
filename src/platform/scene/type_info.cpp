/*
 * Holds the one table of types, in the order they were first added, and answers lookups by name or
 * C++ type with linear scans. An entry is either registered, with a function that creates a
 * component or an asset, or bare, made when TypeRegistry::Of meets a type the table lacks. Nothing
 * here removes an entry, and adding a type again overwrites its entry in place, so pointers to
 * entries stay valid.
 */
#include "platform/scene/type_info.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

#include "platform/scene/component.h"

namespace meteors {

namespace {

// A deque keeps every entry at its address while more types register.
std::deque<TypeInfo>& Types() {
  // Built on first use, so types can register during static initialisation whichever source file
  // runs first.
  static std::deque<TypeInfo> types;
  return types;
}

// Only registered types are looked up by name; bare entries merely answer Of<T>().
bool IsRegistered(const TypeInfo& info) { return info.create || info.createAsset; }

}  // namespace

const Operation* TypeInfo::FindOperation(std::string_view wanted) const {
  const auto it = std::find_if(operations.begin(), operations.end(),
                               [&](const Operation& op) { return op.Name() == wanted; });
  return it == operations.end() ? nullptr : &*it;
}

const FieldInfo* TypeInfo::FindField(std::string_view wanted) const {
  const auto it = std::find_if(fields.begin(), fields.end(),
                               [&](const FieldInfo& f) { return f.name == wanted; });
  return it == fields.end() ? nullptr : &*it;
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
  auto& types = Types();
  // Checked before the table is touched, so a throw leaves it as it was. Components and assets
  // share one set of names; a bare entry may repeat one.
  if (IsRegistered(info)) {
    const auto clash = std::find_if(types.begin(), types.end(), [&](const TypeInfo& t) {
      return t.type != info.type && t.name == info.name && IsRegistered(t);
    });
    if (clash != types.end()) {
      throw std::logic_error("two types are registered as \"" + info.name +
                             "\": " + std::string(clash->qualifiedName) + " and " +
                             std::string(info.qualifiedName) + "; rename one of them");
    }
  }
  const auto it = std::find_if(types.begin(), types.end(),
                               [&](const TypeInfo& t) { return t.type == info.type; });
  if (it != types.end()) {
    // A bare entry at index 3 that is registered later keeps index 3 and its address, so the
    // pointer cached in Of<T>() sees the full entry. Pointers into its old fields or operations do
    // not survive.
    info.index = it->index;
    *it = std::move(info);
    return *it;
  }
  info.index = types.size();
  return types.emplace_back(std::move(info));
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  for (const TypeInfo& t : Types()) {
    // Testing `create` passes over asset types and bare entries.
    if (t.name == name && t.create) return &t;
  }
  return nullptr;
}

const TypeInfo* TypeRegistry::FindAsset(std::string_view name) {
  for (const TypeInfo& t : Types()) {
    if (t.name == name && t.createAsset) return &t;
  }
  return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
  for (const TypeInfo& t : Types()) {
    if (t.type == type) return &t;
  }
  return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> all;
  for (const TypeInfo& t : Types()) all.push_back(&t);
  return all;
}

const TypeInfo& TypeRegistry::Bare(std::string_view name, std::string_view qualifiedName,
                                   const std::type_info& type, bool actsWhenCreated,
                                   std::unique_ptr<Component> (*clone)(const Component&),
                                   void (*reset)(Component&, const Component&),
                                   void* (*self)(Component&)) {
  // `create` stays null, which keeps the entry out of the name lookups and the clash test, while
  // `clone` and `reset` can still serve copies.
  TypeInfo info;
  info.name = name;
  info.qualifiedName = qualifiedName;
  info.type = type;
  info.actsWhenCreated = actsWhenCreated;
  info.clone = clone;
  info.reset = reset;
  info.self = self;
  return Add(std::move(info));
}

}  // namespace meteors
