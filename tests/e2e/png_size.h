#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>

namespace meteors {

struct PngSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// The width and height a PNG file declares in its IHDR chunk (which must come first), or
// nothing when the file is not a PNG.
inline std::optional<PngSize> ReadPngSize(const std::filesystem::path& path) {
  constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::array<unsigned char, 24> header{};
  std::ifstream file(path, std::ios::binary);
  if (!file.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
  for (std::size_t i = 0; i < kSignature.size(); ++i) {
    if (header[i] != kSignature[i]) return std::nullopt;
  }
  if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R') {
    return std::nullopt;
  }
  auto bigEndian = [&](std::size_t at) {
    return std::uint32_t{header[at]} << 24 | std::uint32_t{header[at + 1]} << 16 |
           std::uint32_t{header[at + 2]} << 8 | std::uint32_t{header[at + 3]};
  };
  return PngSize{bigEndian(16), bigEndian(20)};
}

}  // namespace meteors
