/*
 * Checks how a type's name is cut out of the text a compiler gives for a template function's
 * signature. One test feeds stored signatures of both compilers through the two parsing steps, the
 * full name first and the simple name from that; the other runs the public functions on real types
 * of the current build.
 */
#include "platform/scene/type_name.h"

#include <gtest/gtest.h>

#include <string_view>

namespace meteors::testing {

struct Outer {
  struct Inner {};
};
template <class T>
struct Holder {};

namespace {

// Sits in an unnamed namespace, which the compilers spell differently, so the test below checks
// only its simple name.
struct Hidden {};

// Both compilers' spellings of Signature<T>(), so that each build checks the other's too.
struct SpellingCase {
  std::string_view compiler;
  std::string_view signature;
  std::string_view qualified;
  std::string_view simple;
};

// In the gcc spelling the type ends at a semicolon, as more text follows it, while in the clang
// spelling it ends at the closing bracket. The Holder rows hold a "::" inside the angle brackets:
// cutting at the last one would give "Rock>" instead of "Holder<meteors::Rock>". The bare Rock
// rows have no qualifier to cut.
constexpr SpellingCase kSpellings[] = {
    {"gcc",
     "constexpr std::string_view meteors::type_name_detail::Signature() [with T = "
     "meteors::MeteorData; std::string_view = std::basic_string_view<char>]",
     "meteors::MeteorData", "MeteorData"},
    {"clang", "std::string_view meteors::type_name_detail::Signature() [T = meteors::MeteorData]",
     "meteors::MeteorData", "MeteorData"},
    {"gcc",
     "constexpr std::string_view meteors::type_name_detail::Signature() [with T = "
     "meteors::MeteorShapeController::MeteorSprite; std::string_view = "
     "std::basic_string_view<char>]",
     "meteors::MeteorShapeController::MeteorSprite", "MeteorSprite"},
    {"clang",
     "std::string_view meteors::type_name_detail::Signature() [T = "
     "meteors::MeteorShapeController::MeteorSprite]",
     "meteors::MeteorShapeController::MeteorSprite", "MeteorSprite"},
    {"gcc",
     "constexpr std::string_view meteors::type_name_detail::Signature() [with T = "
     "meteors::{anonymous}::Probe; std::string_view = std::basic_string_view<char>]",
     "meteors::{anonymous}::Probe", "Probe"},
    {"clang",
     "std::string_view meteors::type_name_detail::Signature() [T = meteors::(anonymous "
     "namespace)::Probe]",
     "meteors::(anonymous namespace)::Probe", "Probe"},
    {"gcc",
     "constexpr std::string_view meteors::type_name_detail::Signature() [with T = "
     "meteors::Holder<meteors::Rock>; std::string_view = std::basic_string_view<char>]",
     "meteors::Holder<meteors::Rock>", "Holder<meteors::Rock>"},
    {"clang",
     "std::string_view meteors::type_name_detail::Signature() [T = "
     "meteors::Holder<meteors::Rock>]",
     "meteors::Holder<meteors::Rock>", "Holder<meteors::Rock>"},
    {"gcc",
     "constexpr std::string_view meteors::type_name_detail::Signature() [with T = "
     "Rock; std::string_view = std::basic_string_view<char>]",
     "Rock", "Rock"},
    {"clang", "std::string_view meteors::type_name_detail::Signature() [T = Rock]", "Rock", "Rock"},
};

TEST(TypeNameTest, ReadsTheTypeFromEitherCompilersSignature) {
  for (const SpellingCase& c : kSpellings) {
    SCOPED_TRACE(::testing::Message() << c.compiler << ": " << c.qualified);
    // The second step gets the result of the first, not the expected value, so the two are checked
    // as the chain they form.
    const std::string_view qualified = type_name_detail::QualifiedNameIn(c.signature);
    EXPECT_EQ(qualified, c.qualified);
    EXPECT_EQ(type_name_detail::SimpleNameOf(qualified), c.simple);
  }
}

TEST(TypeNameTest, NamesTypesOfThisBuildWithoutTheirQualifiers) {
  // A type local to a function, whose enclosing scope is not just a namespace or class.
  struct Local {};
  // Fails the build if the name can no longer be computed in a constant expression.
  static_assert(SimpleTypeName<Outer::Inner>() == "Inner", "known while compiling");
  EXPECT_EQ(QualifiedTypeName<Outer::Inner>(), "meteors::testing::Outer::Inner");
  EXPECT_EQ(SimpleTypeName<Outer::Inner>(), "Inner");
  EXPECT_EQ(SimpleTypeName<Hidden>(), "Hidden");
  // Only the qualifiers of the outer type are dropped; the template argument keeps its own.
  EXPECT_EQ(SimpleTypeName<Holder<Outer>>(), "Holder<meteors::testing::Outer>");
  EXPECT_EQ(SimpleTypeName<Local>(), "Local");
}

}  // namespace
}  // namespace meteors::testing
