#pragma once

// Writes mono 16-bit PCM WAV files (canonical 44-byte RIFF header, little-endian).

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace meteors::tools {

class WavWriter {
 public:
  static constexpr std::uint16_t kChannels = 1;
  static constexpr std::uint16_t kBitsPerSample = 16;
  static constexpr std::size_t kHeaderSize = 44;

  explicit WavWriter(std::uint32_t sampleRate = 44100);

  [[nodiscard]] std::uint32_t sampleRate() const { return sampleRate_; }

  // The whole file as bytes. Samples are clamped to [-1, 1] and scaled by 32767,
  // rounded to nearest.
  [[nodiscard]] std::vector<std::uint8_t> encode(std::span<const float> samples) const;

  // Writes encode(samples) to `path`, replacing any existing file. Writes to a
  // temporary file beside it first, so a failed run never leaves a truncated WAV.
  // Throws std::runtime_error naming the path on failure.
  void write(const std::filesystem::path& path, std::span<const float> samples) const;

 private:
  std::uint32_t sampleRate_;
};

}  // namespace meteors::tools
