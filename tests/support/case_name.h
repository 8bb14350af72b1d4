#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace meteors {

// Names each case of a parameterised test after its `name` field (or the field given), or
// after the string it is, so that test lists read as words and stay the same from build to
// build. GoogleTest refuses a name of anything but letters, digits and underscores, and a
// name that two cases share.
template <typename Field = std::nullptr_t>
class CaseName {
 public:
  CaseName() = default;
  explicit CaseName(Field field) : field_(field) {}

  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    if constexpr (!std::is_same_v<Field, std::nullptr_t>) {
      return std::string(info.param.*field_);
    } else if constexpr (std::is_convertible_v<const Case&, std::string_view>) {
      return std::string(std::string_view(info.param));
    } else {
      return std::string(info.param.name);
    }
  }

 private:
  Field field_{};
};

// Names a time-scale case: a stopped clock or a running one.
struct TimeScaleName {
  template <typename Scale>
  std::string operator()(const ::testing::TestParamInfo<Scale>& info) const {
    return info.param == 0 ? "Paused" : "Running";
  }
};

}  // namespace meteors
