#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>

#include "platform/base/lifetime.h"

namespace meteors {

class Component;
class DataAsset;
class GameObject;

// A public operation of a component or data asset, callable by name: delayed calls,
// button bindings and response lists in scene data all go through this table.
class Operation {
 public:
  struct BoolInt {
    bool state = false;
    int value = 0;
  };
  // What a caller passes: nothing, or one value of the operation's parameter kind.
  using Argument = std::variant<std::monostate, int, float, bool, std::string, GameObject*,
                                Component*, DataAsset*, BoolInt>;
  enum class Parameter { None, Int, Float, Bool, String, Object, Component, Asset, BoolInt };

  // `Method` is a member function of T or of a base of T, returning void.
  template <class T, auto Method>
  static Operation Of(std::string name);

  const std::string& Name() const { return name_; }
  Parameter ParameterKind() const { return parameter_; }
  // For Component and Asset parameters: does the pointee have the expected type?
  bool Accepts(const Argument& argument) const;

  // `self` is the component or asset that owns the operation.
  void Invoke(Tracked& self, const Argument& argument) const { invoke_(self, argument); }
  void Call(Component& self) const;

 private:
  using Invoker = void (*)(Tracked&, const Argument&);
  using Checker = bool (*)(const Argument&);

  template <class T, auto Method, class Owner, class... Params>
  static Operation Make(std::string name, void (Owner::*)(Params...));

  std::string name_;
  Parameter parameter_ = Parameter::None;
  Invoker invoke_ = nullptr;
  Checker accepts_ = nullptr;
};

namespace operation_detail {

template <class P>
constexpr Operation::Parameter KindOf() {
  using V = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<V, int>)
    return Operation::Parameter::Int;
  else if constexpr (std::is_same_v<V, float>)
    return Operation::Parameter::Float;
  else if constexpr (std::is_same_v<V, bool>)
    return Operation::Parameter::Bool;
  else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view>)
    return Operation::Parameter::String;
  else if constexpr (std::is_same_v<V, GameObject*>)
    return Operation::Parameter::Object;
  else if constexpr (std::is_pointer_v<V> && std::is_base_of_v<Component, std::remove_pointer_t<V>>)
    return Operation::Parameter::Component;
  else if constexpr (std::is_pointer_v<V> && std::is_base_of_v<DataAsset, std::remove_pointer_t<V>>)
    return Operation::Parameter::Asset;
  else
    static_assert(sizeof(P) == 0, "unsupported operation parameter type");
}

template <class P>
P Extract(const Operation::Argument& argument) {
  using V = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<V, std::string_view>)
    return std::get<std::string>(argument);
  else if constexpr (std::is_pointer_v<V> && std::is_base_of_v<Component, std::remove_pointer_t<V>>)
    return dynamic_cast<V>(std::get<Component*>(argument));
  else if constexpr (std::is_pointer_v<V> && std::is_base_of_v<DataAsset, std::remove_pointer_t<V>>)
    return dynamic_cast<V>(std::get<DataAsset*>(argument));
  else
    return std::get<V>(argument);
}

}  // namespace operation_detail

template <class T, auto Method>
Operation Operation::Of(std::string name) {
  return Make<T, Method>(std::move(name), Method);
}

// The method's class and parameters are deduced here; the invoker calls `Method` itself,
// a template argument, so nothing of the pointer is stored.
template <class T, auto Method, class Owner, class... Params>
Operation Operation::Make(std::string name, void (Owner::*)(Params...)) {
  static_assert(std::is_base_of_v<Owner, T>, "the operation is not a member of the type");
  static_assert(sizeof...(Params) <= 2);
  Operation op;
  op.name_ = std::move(name);
  if constexpr (sizeof...(Params) == 0) {
    op.parameter_ = Parameter::None;
    op.invoke_ = [](Tracked& self, const Argument&) { (dynamic_cast<T&>(self).*Method)(); };
    op.accepts_ = [](const Argument&) { return true; };
  } else if constexpr (sizeof...(Params) == 2) {
    static_assert(std::is_same_v<std::tuple<Params...>, std::tuple<bool, int>>,
                  "two-parameter operations take (bool, int)");
    op.parameter_ = Parameter::BoolInt;
    op.invoke_ = [](Tracked& self, const Argument& a) {
      const auto& pair = std::get<BoolInt>(a);
      (dynamic_cast<T&>(self).*Method)(pair.state, pair.value);
    };
    op.accepts_ = [](const Argument& a) { return std::holds_alternative<BoolInt>(a); };
  } else {
    using P = std::tuple_element_t<0, std::tuple<Params...>>;
    op.parameter_ = operation_detail::KindOf<P>();
    op.invoke_ = [](Tracked& self, const Argument& a) {
      (dynamic_cast<T&>(self).*Method)(operation_detail::Extract<P>(a));
    };
    op.accepts_ = [](const Argument& a) {
      using V = std::remove_cvref_t<P>;
      if constexpr (std::is_pointer_v<V> && std::is_base_of_v<Component, std::remove_pointer_t<V>>)
        return std::holds_alternative<Component*>(a) &&
               dynamic_cast<V>(std::get<Component*>(a)) != nullptr;
      else if constexpr (std::is_pointer_v<V> &&
                         std::is_base_of_v<DataAsset, std::remove_pointer_t<V>>)
        return std::holds_alternative<DataAsset*>(a) &&
               dynamic_cast<V>(std::get<DataAsset*>(a)) != nullptr;
      else
        return !std::holds_alternative<std::monostate>(a);
    };
  }
  return op;
}

}  // namespace meteors
