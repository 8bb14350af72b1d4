/*
 * Turns float samples into a complete WAV image in memory and puts that image on disk. encode
 * checks the length first, then appends the header fields and the samples through the
 * little-endian helpers, so the order of the append calls is the file layout. write calls encode
 * before it touches the disk, fills a temporary file next to the target and renames it over the
 * target as the last step.
 */
#include "sound_synth/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>

namespace meteors::tools {

namespace {

void appendTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
  // The array has a fifth char, the terminating NUL, which must stay out of the file.
  out.insert(out.end(), tag, tag + 4);
}

void appendU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFFu));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void appendU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) {
    out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFFu));
  }
}

std::int16_t toPcm16(float sample) {
  // NaN becomes silence; everything else is clamped so it can never wrap around.
  const double x = std::isnan(sample) ? 0.0 : std::clamp(static_cast<double>(sample), -1.0, 1.0);
  // 0.5 gives 16383.5, which lround takes away from zero to 16384; -1.0 gives -32767, so -32768 is
  // never produced.
  return static_cast<std::int16_t>(std::lround(x * 32767.0));
}

}  // namespace

WavWriter::WavWriter(std::uint32_t sampleRate) : sampleRate_(sampleRate) {
  if (sampleRate == 0) {
    throw std::invalid_argument("WavWriter: sample rate must be positive");
  }
}

std::vector<std::uint8_t> WavWriter::encode(std::span<const float> samples) const {
  constexpr std::uint16_t blockAlign = kChannels * kBitsPerSample / 8;
  constexpr std::size_t maxSamples =
      (std::numeric_limits<std::uint32_t>::max() - kHeaderSize) / blockAlign;
  // Taking the header off the limit keeps both 32-bit size fields from wrapping.
  if (samples.size() > maxSamples) {
    throw std::length_error("WavWriter: too many samples for a WAV file");
  }
  const auto dataSize = static_cast<std::uint32_t>(samples.size() * blockAlign);

  std::vector<std::uint8_t> out;
  out.reserve(kHeaderSize + dataSize);
  appendTag(out, "RIFF");
  // 36 is the 44-byte header less the tag and this field: 100 samples give dataSize 200 and 236
  // here.
  appendU32(out, 36 + dataSize);  // everything after this field
  appendTag(out, "WAVE");

  appendTag(out, "fmt ");
  appendU32(out, 16);  // PCM fmt chunk size
  appendU16(out, 1);   // format: integer PCM
  appendU16(out, kChannels);
  appendU32(out, sampleRate_);
  appendU32(out, sampleRate_ * blockAlign);  // byte rate
  appendU16(out, blockAlign);
  appendU16(out, kBitsPerSample);

  appendTag(out, "data");
  appendU32(out, dataSize);
  for (float sample : samples) {
    appendU16(out, static_cast<std::uint16_t>(toPcm16(sample)));
  }
  return out;
}

void WavWriter::write(const std::filesystem::path& path, std::span<const float> samples) const {
  const std::vector<std::uint8_t> bytes = encode(samples);
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file) {
      throw std::runtime_error("cannot open '" + temporary.string() + "' for writing");
    }
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late write error shows in the stream state before the
    // rename.
    file.close();
    if (!file) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      throw std::runtime_error("failed writing '" + temporary.string() + "'");
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw std::runtime_error("cannot move '" + temporary.string() + "' to '" + path.string() +
                             "': " + error.message());
  }
}

}  // namespace meteors::tools
