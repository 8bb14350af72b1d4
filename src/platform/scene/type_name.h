#pragma once

#include <cstddef>
#include <string_view>

namespace meteors {

namespace type_name_detail {

// The compiler spells T inside this function's own signature: GCC as
// "... Signature() [with T = meteors::MeteorData; std::string_view = ...]", clang as
// "... Signature() [T = meteors::MeteorData]".
template <class T>
constexpr std::string_view Signature() {
  return __PRETTY_FUNCTION__;
}

constexpr std::string_view QualifiedNameIn(std::string_view signature) {
  constexpr std::string_view kMarker = "T = ";
  const std::size_t start = signature.find(kMarker) + kMarker.size();
  std::size_t end = signature.find(';', start);
  if (end == std::string_view::npos) end = signature.rfind(']');
  return signature.substr(start, end - start);
}

// The last name of a qualified one; qualifiers inside template arguments or a function's
// parameters ("Holder<meteors::Rock>", "Test::Body()::Local") stay where they are.
constexpr std::string_view SimpleNameOf(std::string_view qualified) {
  std::size_t start = 0;
  int depth = 0;
  for (std::size_t i = 0; i < qualified.size(); ++i) {
    const char c = qualified[i];
    if (c == '<' || c == '(')
      ++depth;
    else if (c == '>' || c == ')')
      --depth;
    else if (depth == 0 && c == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') {
      start = i + 2;
      ++i;
    }
  }
  return qualified.substr(start);
}

}  // namespace type_name_detail

// "meteors::MeteorShapeController::MeteorSprite" for that type: for messages about types.
template <class T>
constexpr std::string_view QualifiedTypeName() {
  return type_name_detail::QualifiedNameIn(type_name_detail::Signature<T>());
}

// "MeteorSprite": the name scene data knows a type by, its class name without qualifiers.
template <class T>
constexpr std::string_view SimpleTypeName() {
  return type_name_detail::SimpleNameOf(QualifiedTypeName<T>());
}

}  // namespace meteors
