/*
 * Defines the text weights and their names, listed in enumerator order; FontLibrary uses the
 * numeric values 0 and 1 in its slot index.
 */
#pragma once

#include <array>
#include <string_view>

#include "platform/data/field_codec.h"

namespace meteors {

enum class FontStyle { Normal, Bold };

template <>
struct EnumNames<FontStyle> {
  static constexpr std::array<std::string_view, 2> names{"Normal", "Bold"};
};

}  // namespace meteors
