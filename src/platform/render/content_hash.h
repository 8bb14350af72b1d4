#pragma once

#include <cstdint>
#include <string_view>

namespace meteors {

// A 64-bit fingerprint of bytes, the same on every run and build: what keys and checks the
// files of the picture cache. Not for security; fast enough for megabytes of pixels.
class ContentHash {
 public:
  static std::uint64_t Of(std::string_view bytes);
};

}  // namespace meteors
