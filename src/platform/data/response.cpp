/*
 * Loads lists of calls, binds them to operations of components or data assets, and invokes them.
 * Calls from a file come through LoadResponseCalls and calls made in code through AddResponseCall;
 * both use BindResponseCall, which finds the operation and decides whether the call hands on the
 * invocation's argument or a fixed one of its own. ResponseCall::Call follows that decision.
 * Object and component arguments are also kept as handles, which RemapResponseCalls can redirect
 * and Call resolves at the moment of invoking. Loading fails through the LoadContext, while
 * AddResponseCall throws.
 */
#include "platform/data/response.h"

#include <algorithm>
#include <stdexcept>

#include "platform/data/spelling_hint.h"
#include "platform/scene/type_info.h"

namespace meteors {

namespace {

// Argument alternatives are listed in the order of the parameter kinds.
static_assert(std::variant_size_v<Operation::Argument> == 9);
// KindOf casts the variant's index straight to a Parameter, so a reordered alternative would be
// taken for another kind. The asserts cover the count and two positions; the others have to be
// kept in step by hand.
static_assert(std::is_same_v<std::variant_alternative_t<1, Operation::Argument>, int>);
static_assert(
    std::is_same_v<std::variant_alternative_t<8, Operation::Argument>, Operation::BoolInt>);

// An int sits at index 1 and so comes out as Parameter::Int.
Operation::Parameter KindOf(const Operation::Argument& argument) {
  return static_cast<Operation::Parameter>(argument.index());
}

std::string Describe(Operation::Parameter kind) {
  // The phrases are written to follow "takes" in a message, as in "takes an integer".
  switch (kind) {
    case Operation::Parameter::None:
      return "nothing";
    case Operation::Parameter::Int:
      return "an integer";
    case Operation::Parameter::Float:
      return "a number";
    case Operation::Parameter::Bool:
      return "true or false";
    case Operation::Parameter::String:
      return "a string";
    case Operation::Parameter::Object:
      return "an object path";
    case Operation::Parameter::Component:
      return "an object path to a component";
    case Operation::Parameter::Asset:
      return "a data asset name";
    case Operation::Parameter::BoolInt:
      return "{\"state\": true or false, \"value\": an integer}";
  }
  // Reached only by a value that is none of the kinds listed above.
  return "?";
}

std::vector<std::string> OperationNames(const TypeInfo& type) {
  std::vector<std::string> names;
  for (const Operation& op : type.operations) names.push_back(op.Name());
  return names;
}

const TypeInfo& TypeOfAsset(const DataAsset& asset) {
  // One shared description serves assets whose type is not registered, so callers get a valid
  // reference. It has no operations, so binding to it fails with "it has none".
  static const TypeInfo unregistered = [] {
    TypeInfo info;
    info.name = "an unregistered data asset type";
    return info;
  }();
  const TypeInfo* info = TypeRegistry::Find(std::type_index(typeid(asset)));
  return info ? *info : unregistered;
}

// Keeps pointer arguments by handle.
void StoreArgument(ResponseCall& call, Operation::Argument argument) {
  // The raw pointer stays in `argument` as well, but for these two kinds Call reads the handle
  // instead. The move comes last because `object` and `component` point into the variant being
  // moved.
  if (auto* object = std::get_if<GameObject*>(&argument)) call.objectArgument = *object;
  if (auto* component = std::get_if<Component*>(&argument)) call.componentArgument = *component;
  call.argument = std::move(argument);
}

Component* FindComponentOfType(const GameObject& owner, const TypeInfo& type) {
  for (const auto& component : owner.Components()) {
    // Needs the exact type, so a component of a derived class is not found. The first live match
    // wins.
    if (component->IsLive() && component->Type().type == type.type) return component.get();
  }
  return nullptr;
}

// The first component of `owner` that the operation accepts.
Component* FindAcceptedComponent(const GameObject& owner, const Operation& operation) {
  for (const auto& component : owner.Components()) {
    // Leaves the decision to the operation instead of comparing types as FindComponentOfType does.
    if (component->IsLive() && operation.Accepts(component.get())) return component.get();
  }
  return nullptr;
}

Operation::Argument LoadArgument(const Operation& operation, const DataNode& node,
                                 LoadContext& context) {
  // The operation's declared kind decides how the node is read, so a value of another form is
  // refused by the loader for that kind.
  switch (operation.ParameterKind()) {
    case Operation::Parameter::Int: {
      int value = 0;
      FieldCodec<int>::Load(value, node, context);
      return value;
    }
    case Operation::Parameter::Float: {
      float value = 0;
      FieldCodec<float>::Load(value, node, context);
      return value;
    }
    case Operation::Parameter::Bool: {
      bool value = false;
      FieldCodec<bool>::Load(value, node, context);
      return value;
    }
    case Operation::Parameter::String: {
      std::string value;
      FieldCodec<std::string>::Load(value, node, context);
      return value;
    }
    case Operation::Parameter::Object:
      return LoadComponentOwner(node, context);
    case Operation::Parameter::Component: {
      const GameObject* owner = LoadComponentOwner(node, context);
      // The data names an object, not a component, so the first live component that the operation
      // accepts is taken. `owner` is used untested: LoadComponentOwner has to yield an object or
      // fail.
      Component* component = FindAcceptedComponent(*owner, operation);
      if (!component) {
        context.Fail("object '" + node.AsString() + "' has no component that operation '" +
                     operation.Name() + "' takes");
      }
      return component;
    }
    case Operation::Parameter::Asset: {
      DataAsset* asset = LoadAsset(node, context);
      // The node gives just a name, so whether the asset's type suits the operation can be tested
      // only once it is loaded.
      if (!operation.Accepts(asset)) {
        context.Fail("operation '" + operation.Name() + "' does not take data asset '" +
                     node.AsString() + "', a " + TypeOfAsset(*asset).name);
      }
      return asset;
    }
    case Operation::Parameter::BoolInt: {
      // Two members with both names present leaves no room for an extra key.
      if (!node.IsObject() || node.Size() != 2 || !node.Has("state") || !node.Has("value")) {
        FailExpected(Describe(Operation::Parameter::BoolInt), node, context);
      }
      Operation::BoolInt pair;
      context.Push("state");
      FieldCodec<bool>::Load(pair.state, node.Member("state"), context);
      context.Pop();
      context.Push("value");
      FieldCodec<int>::Load(pair.value, node.Member("value"), context);
      context.Pop();
      return pair;
    }
    // BindResponseCall refuses an argument for such an operation, so LoadCall does not get here
    // with one.
    case Operation::Parameter::None:
      break;
  }
  return {};
}

// What the operation's declaration asks of the object its fixed argument names.
void CheckArgumentNeeds(const TypeInfo& type, const Operation& operation,
                        const Operation::Argument& argument, const DataNode& node,
                        LoadContext& context) {
  const GameObject* object = nullptr;
  if (auto* const* owner = std::get_if<GameObject*>(&argument)) object = *owner;
  // A component argument is judged by the object it sits on. It is dereferenced untested because
  // LoadArgument has already refused a missing one. Other kinds leave `object` null and have
  // nothing to check.
  if (auto* const* component = std::get_if<Component*>(&argument)) object = &(*component)->Object();
  if (!object) return;
  for (const ArgumentNeed& need : type.argumentNeeds) {
    // Needs are declared per type and matched by operation name; those for other operations are
    // skipped.
    if (need.operation != operation.Name() || need.companion.isFound(*object)) continue;
    context.Fail("operation '" + operation.Name() + "' of " + type.name + " needs its argument's " +
                 "object to have " + WithArticle(need.companion.type().name) + ", and '" +
                 node.AsString() + "' has none");
  }
}

std::string LoadString(const DataNode& entry, std::string_view key, LoadContext& context) {
  // The path enters the key before loading, so a wrong value is reported at that key.
  context.Push(key);
  std::string value;
  FieldCodec<std::string>::Load(value, entry.Member(key), context);
  context.Pop();
  return value;
}

void LoadCall(ResponseCall& call, const Operation::Argument& invocation, const DataNode& entry,
              LoadContext& context) {
  static const std::vector<std::string> keys{"object", "component", "asset", "operation",
                                             "argument"};
  if (!entry.IsObject()) {
    FailExpected("{\"object\", \"component\", \"operation\"} or {\"asset\", \"operation\"}", entry,
                 context);
  }
  // The steps build on each other: known keys first, then the target and its type, then the
  // operation of that type, and last the argument, whose form the operation sets.
  for (std::size_t i = 0; i < entry.Size(); ++i) {
    const std::string key = entry.KeyAt(i);
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
    const std::string hint = ClosestName(key, keys);
    context.Fail(
        "unknown key '" + key + "'" +
        (hint.empty() ? "; a call has " + JoinNames(keys) : "; did you mean '" + hint + "'?"));
  }
  const bool onAsset = entry.Has("asset");
  // Equality catches both mistakes at once: "asset" together with "object" gives true == true, and
  // none of the three gives false == false.
  if (onAsset == (entry.Has("object") || entry.Has("component"))) {
    context.Fail("a call names either \"object\" and \"component\", or \"asset\"");
  }
  if (!entry.Has("operation")) context.Fail("a call needs an \"operation\"");

  const TypeInfo* type = nullptr;
  if (onAsset) {
    context.Push("asset");
    call.asset = LoadAsset(entry.Member("asset"), context);
    context.Pop();
    type = &TypeOfAsset(*call.asset);
  } else {
    // One of the two keys is known to be present here; this asks for both.
    if (!entry.Has("object") || !entry.Has("component")) {
      context.Fail("a call on a component needs both \"object\" and \"component\"");
    }
    const std::string typeName = LoadString(entry, "component", context);
    type = TypeRegistry::Find(typeName);
    if (!type) {
      std::vector<std::string> known;
      for (const TypeInfo* t : TypeRegistry::All()) {
        if (t->create) known.push_back(t->name);
      }
      const std::string hint = ClosestName(typeName, known);
      // LoadString has already left this key, so the path enters it again for the message.
      context.Push("component");
      context.Fail("unknown component type '" + typeName + "'" +
                   (hint.empty() ? "" : "; did you mean '" + hint + "'?"));
    }
    context.Push("object");
    const DataNode objectNode = entry.Member("object");
    const GameObject* owner = LoadComponentOwner(objectNode, context);
    call.component = FindComponentOfType(*owner, *type);
    if (!call.component) FailNoComponent(typeName, objectNode, context);
    context.Pop();
  }

  const std::string operation = LoadString(entry, "operation", context);
  const bool hasArgument = entry.Has("argument");
  if (std::string failure = BindResponseCall(call, *type, operation, hasArgument, invocation);
      !failure.empty()) {
    // If the operation was found and an argument given, the argument is at fault, as with an
    // operation that takes none. Otherwise the message points at "operation".
    context.Push(hasArgument && call.operation ? "argument" : "operation");
    context.Fail(failure);
  }
  if (hasArgument) {
    context.Push("argument");
    Operation::Argument argument = LoadArgument(*call.operation, entry.Member("argument"), context);
    // Has to come before StoreArgument, which moves the argument away.
    CheckArgumentNeeds(*type, *call.operation, argument, entry.Member("argument"), context);
    StoreArgument(call, std::move(argument));
    context.Pop();
  }
}

}  // namespace

void ResponseCall::Call(const Operation::Argument& invocation) const {
  // An asset takes precedence; otherwise the component handle is resolved anew on each call. If
  // neither gives a target, the call does nothing.
  Tracked* target = asset ? static_cast<Tracked*>(asset) : component.Get();
  if (!target) return;
  if (passesInvocation) {
    operation->Invoke(*target, invocation);
    return;
  }
  switch (operation->ParameterKind()) {
    case Operation::Parameter::Object:
      operation->Invoke(*target, objectArgument.Get());
      // The handle's result is passed on unchecked, so the operation may receive a null object;
      // the same holds for components below.
      break;
    case Operation::Parameter::Component:
      operation->Invoke(*target, componentArgument.Get());
      break;
    default:
      // The remaining kinds hold no handle, so the stored variant is passed as it is.
      operation->Invoke(*target, argument);
  }
}

std::string BindResponseCall(ResponseCall& call, const TypeInfo& type, std::string_view operation,
                             bool hasArgument, const Operation::Argument& invocation) {
  // Set even when a later step fails; LoadCall uses it to tell an unknown operation from a wrong
  // argument. The function returns an empty string on success and otherwise the message, so its
  // callers can report in their own way.
  call.operation = type.FindOperation(operation);
  if (!call.operation) {
    const std::vector<std::string> names = OperationNames(type);
    const std::string hint = ClosestName(operation, names);
    return type.name + " has no operation '" + std::string(operation) + "'" +
           (!hint.empty()   ? "; did you mean '" + hint + "'?"
            : names.empty() ? "; it has none"
                            : "; its operations are " + JoinNames(names));
  }
  const Operation::Parameter takes = call.operation->ParameterKind();
  const std::string what = "operation '" + std::string(operation) + "' of " + type.name;
  if (hasArgument) {
    if (takes == Operation::Parameter::None) return what + " takes no argument";
    // A fixed argument wins over what the invocation would pass. Its kind and type are not tested
    // here; LoadArgument and AddResponseCall see to that.
    call.passesInvocation = false;
    return {};
  }
  if (takes == Operation::Parameter::None) {
    // The operation takes nothing, so whatever value the invocation carries is dropped.
    call.passesInvocation = false;
    return {};
  }
  // The kinds must be equal, without conversion: a list invoked with an int cannot pass it on to
  // an operation that takes a float. Accepts then tests the value itself.
  if (takes == KindOf(invocation) && call.operation->Accepts(invocation)) {
    call.passesInvocation = true;
    return {};
  }
  return what + " takes " + Describe(takes) + ", which this response list does not pass on; " +
         "give the call an \"argument\"";
}

void LoadResponseCalls(std::vector<ResponseCall>& calls, const Operation::Argument& invocation,
                       const DataNode& node, LoadContext& context) {
  if (!node.IsArray()) FailExpected("an array of calls", node, context);
  // Clearing before resizing gives fresh entries, so nothing of an earlier list survives in them.
  calls.clear();
  calls.resize(node.Size());
  for (std::size_t i = 0; i < node.Size(); ++i) {
    context.PushIndex(i);
    LoadCall(calls[i], invocation, node.At(i), context);
    context.Pop();
  }
}

void RemapResponseCalls(std::vector<ResponseCall>& calls, ReferenceRemapper& map) {
  for (ResponseCall& call : calls) {
    // Empty handles are skipped. The raw pointer inside `argument` is left as it was, which does
    // no harm because Call reads the handles for these kinds.
    if (Component* raw = call.component.Raw()) call.component = map.Map(raw);
    if (GameObject* raw = call.objectArgument.Raw()) call.objectArgument = map.Map(raw);
    if (Component* raw = call.componentArgument.Raw()) call.componentArgument = map.Map(raw);
  }
}

void AddResponseCall(std::vector<ResponseCall>& calls, Component* component, DataAsset* asset,
                     std::string_view operation, Operation::Argument argument,
                     const Operation::Argument& invocation) {
  ResponseCall call;
  call.component = component;
  call.asset = asset;
  // Without an asset the component is dereferenced, so the caller must supply one of the two.
  const TypeInfo& type = asset ? TypeOfAsset(*asset) : component->Type();
  const bool hasArgument = !std::holds_alternative<std::monostate>(argument);
  std::string failure = BindResponseCall(call, type, operation, hasArgument, invocation);
  if (failure.empty() && hasArgument &&
      (KindOf(argument) != call.operation->ParameterKind() || !call.operation->Accepts(argument))) {
    failure = "operation '" + std::string(operation) + "' of " + type.name + " takes " +
              Describe(call.operation->ParameterKind());
  }
  // Thrown before the list is touched, so a refused call leaves `calls` unchanged.
  if (!failure.empty()) throw std::invalid_argument(failure);
  StoreArgument(call, std::move(argument));
  calls.push_back(std::move(call));
}

}  // namespace meteors
