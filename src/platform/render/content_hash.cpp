#include "platform/render/content_hash.h"

#include <cstring>

namespace meteors {

namespace {

constexpr std::uint64_t kSeed = 0x9e3779b97f4a7c15ull;
constexpr std::uint64_t kMultiplier = 0xff51afd7ed558ccdull;

std::uint64_t Mix(std::uint64_t value) {
  value ^= value >> 33;
  value *= kMultiplier;
  value ^= value >> 29;
  value *= 0xc4ceb9fe1a85ec53ull;
  value ^= value >> 32;
  return value;
}

}  // namespace

std::uint64_t ContentHash::Of(std::string_view bytes) {
  // Word at a time, then the tail; the length goes in so that trailing zeros count.
  std::uint64_t hash = kSeed ^ (bytes.size() * kMultiplier);
  std::size_t at = 0;
  for (; at + sizeof(std::uint64_t) <= bytes.size(); at += sizeof(std::uint64_t)) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    hash = (hash ^ Mix(word)) * kMultiplier + kSeed;
  }
  std::uint64_t tail = 0;
  if (at < bytes.size()) std::memcpy(&tail, bytes.data() + at, bytes.size() - at);
  return Mix(hash ^ Mix(tail));
}

}  // namespace meteors
