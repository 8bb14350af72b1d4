#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/data/field_codec.h"
#include "platform/scene/operation.h"
#include "platform/scene/ref.h"

namespace meteors {

// One call of a response list: an operation of a component or of a data asset, given
// either the invocation's arguments or a fixed argument set in data.
struct ResponseCall {
  Ref<Component> component;
  DataAsset* asset = nullptr;
  const Operation* operation = nullptr;
  // The operation takes what the list is invoked with; otherwise it gets `argument`.
  bool passesInvocation = false;
  Operation::Argument argument;
  // Fixed object and component arguments are held by handle, so that a destroyed one
  // arrives as nullptr instead of dangling.
  Ref<GameObject> objectArgument;
  Ref<Component> componentArgument;

  // Does nothing when the target component is gone.
  void Call(const Operation::Argument& invocation) const;
};

// Binds `call` to the named operation of `type`. `invocation` is a sample of what the list
// is invoked with (monostate for a list without arguments); `hasArgument` says whether a
// fixed argument comes with the call. Returns an empty string, or what is wrong.
std::string BindResponseCall(ResponseCall& call, const TypeInfo& type, std::string_view operation,
                             bool hasArgument, const Operation::Argument& invocation);

// Reads the list `[{"object": "Path/To/Obj", "component": "TypeName", "operation": "Name",
// "argument": ...}, {"asset": "Name", "operation": "Name"}]` into `calls`.
void LoadResponseCalls(std::vector<ResponseCall>& calls, const Operation::Argument& invocation,
                       const DataNode& node, LoadContext& context);
void RemapResponseCalls(std::vector<ResponseCall>& calls, ReferenceRemapper& map);

namespace response_detail {

template <class A>
Operation::Argument Sample() {
  using V = std::remove_cvref_t<A>;
  if constexpr (std::is_pointer_v<V> && std::is_base_of_v<DataAsset, std::remove_pointer_t<V>>) {
    // Operations taking an asset check its type, so the sample must be a real one.
    static std::remove_pointer_t<V> sample;
    return static_cast<DataAsset*>(&sample);
  } else if constexpr (std::is_pointer_v<V> &&
                       std::is_base_of_v<Component, std::remove_pointer_t<V>>) {
    static std::remove_pointer_t<V> sample;
    return static_cast<Component*>(&sample);
  } else {
    return V{};
  }
}

template <class A>
Operation::Argument Pack(A&& value) {
  using V = std::remove_cvref_t<A>;
  if constexpr (std::is_pointer_v<V> && std::is_base_of_v<DataAsset, std::remove_pointer_t<V>>) {
    return static_cast<DataAsset*>(value);
  } else if constexpr (std::is_pointer_v<V> &&
                       std::is_base_of_v<Component, std::remove_pointer_t<V>>) {
    return static_cast<Component*>(value);
  } else if constexpr (std::is_same_v<V, std::string_view>) {
    return std::string(value);
  } else {
    return V(std::forward<A>(value));
  }
}

}  // namespace response_detail

// A response list set in data: ordered calls on components or data assets, made in order
// by Invoke. Args are what the list is invoked with: nothing, one value, or (bool, int).
template <class... Args>
class Response {
  static_assert(sizeof...(Args) <= 1 || std::is_same_v<std::tuple<Args...>, std::tuple<bool, int>>,
                "a response list takes nothing, one value, or (bool, int)");

 public:
  // A sample of the invocation's arguments, for binding checks.
  static Operation::Argument InvocationSample() {
    if constexpr (sizeof...(Args) == 0) {
      return {};
    } else if constexpr (sizeof...(Args) == 2) {
      return Operation::BoolInt{};
    } else {
      return response_detail::Sample<Args...>();
    }
  }

  void Invoke(Args... args) const {
    Operation::Argument invocation;
    if constexpr (sizeof...(Args) == 2) {
      invocation = Operation::BoolInt{args...};
    } else if constexpr (sizeof...(Args) == 1) {
      invocation = response_detail::Pack(args...);
    }
    for (const ResponseCall& call : calls) call.Call(invocation);
  }

  // For lists built in code. Throws std::invalid_argument when the operation does not
  // exist or does not fit, as loading would report it.
  void AddCall(Component& target, std::string_view operation, Operation::Argument argument = {});
  void AddCall(DataAsset& target, std::string_view operation, Operation::Argument argument = {});

  std::vector<ResponseCall> calls;
};

void AddResponseCall(std::vector<ResponseCall>& calls, Component* component, DataAsset* asset,
                     std::string_view operation, Operation::Argument argument,
                     const Operation::Argument& invocation);

template <class... Args>
void Response<Args...>::AddCall(Component& target, std::string_view operation,
                                Operation::Argument argument) {
  AddResponseCall(calls, &target, nullptr, operation, std::move(argument), InvocationSample());
}

template <class... Args>
void Response<Args...>::AddCall(DataAsset& target, std::string_view operation,
                                Operation::Argument argument) {
  AddResponseCall(calls, nullptr, &target, operation, std::move(argument), InvocationSample());
}

template <class... Args>
struct FieldCodec<Response<Args...>> {
  static void Load(Response<Args...>& value, const DataNode& node, LoadContext& context) {
    LoadResponseCalls(value.calls, Response<Args...>::InvocationSample(), node, context);
  }
  static void Remap(Response<Args...>& value, ReferenceRemapper& map) {
    RemapResponseCalls(value.calls, map);
  }
};

}  // namespace meteors
