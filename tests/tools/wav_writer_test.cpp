/*
 * Encodes short float buffers and compares the WAV bytes with values worked out by hand. Helpers
 * read little-endian numbers and four-letter tags at fixed offsets, so a wrong field fails under
 * its own check. Later tests cover the file on disk, which must equal the in-memory encoding, and
 * two cases that must throw: a missing folder and a zero sample rate.
 */
#include "sound_synth/wav_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using meteors::tools::WavWriter;

// Takes the low byte first whatever the host's byte order: 0x44 0xAC reads as 0xAC44, or 44100. An
// offset past the end throws from at().
std::uint16_t readU16(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes.at(offset) | (bytes.at(offset + 1) << 8));
}

std::uint32_t readU32(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  // Widened before shifting, because a byte promotes to signed int and 0x80 or more would not fit
  // there after a shift by 24.
  return static_cast<std::uint32_t>(bytes.at(offset)) |
         (static_cast<std::uint32_t>(bytes.at(offset + 1)) << 8) |
         (static_cast<std::uint32_t>(bytes.at(offset + 2)) << 16) |
         (static_cast<std::uint32_t>(bytes.at(offset + 3)) << 24);
}

// The iterators are unchecked, unlike at(), so four bytes must exist from the offset on; the test
// that calls this asserts the size first.
std::string readTag(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                     bytes.begin() + static_cast<std::ptrdiff_t>(offset + 4));
}

// The index counts samples, two bytes apiece: sample 2 starts at byte 44 + 4 = 48. The cast turns
// 0x8001 back into -32767.
std::int16_t sampleAt(const std::vector<std::uint8_t>& bytes, std::size_t index) {
  return static_cast<std::int16_t>(readU16(bytes, WavWriter::kHeaderSize + 2 * index));
}

TEST(WavWriterTest, HeaderDescribesMono16BitPcm) {
  const std::array<float, 3> samples{0.0f, 0.5f, -0.5f};
  const std::vector<std::uint8_t> bytes = WavWriter(44100).encode(samples);

  ASSERT_EQ(bytes.size(), 44u + 6u);
  EXPECT_EQ(readTag(bytes, 0), "RIFF");
  // Counts what follows the tag and this size field: 44 + 6 - 8 = 42.
  EXPECT_EQ(readU32(bytes, 4), 36u + 6u);
  EXPECT_EQ(readTag(bytes, 8), "WAVE");
  EXPECT_EQ(readTag(bytes, 12), "fmt ");
  EXPECT_EQ(readU32(bytes, 16), 16u);     // fmt chunk size
  EXPECT_EQ(readU16(bytes, 20), 1u);      // integer PCM
  EXPECT_EQ(readU16(bytes, 22), 1u);      // mono
  EXPECT_EQ(readU32(bytes, 24), 44100u);  // sample rate
  EXPECT_EQ(readU32(bytes, 28), 88200u);  // byte rate
  EXPECT_EQ(readU16(bytes, 32), 2u);      // block align
  EXPECT_EQ(readU16(bytes, 34), 16u);     // bits per sample
  EXPECT_EQ(readTag(bytes, 36), "data");
  EXPECT_EQ(readU32(bytes, 40), 6u);
}

TEST(WavWriterTest, SamplesAreScaledRoundedAndClamped) {
  const std::array<float, 6> samples{0.0f, 1.0f, -1.0f, 0.5f, 3.0f, -3.0f};
  const std::vector<std::uint8_t> bytes = WavWriter().encode(samples);

  EXPECT_EQ(sampleAt(bytes, 0), 0);
  EXPECT_EQ(sampleAt(bytes, 1), 32767);
  // Scaling by 32767 both ways keeps the range symmetric, so -32768 is not reached.
  EXPECT_EQ(sampleAt(bytes, 2), -32767);
  EXPECT_EQ(sampleAt(bytes, 3), 16384);  // 0.5 * 32767 = 16383.5, rounded away from zero
  EXPECT_EQ(sampleAt(bytes, 4), 32767);  // over-range input is clamped, never wraps
  EXPECT_EQ(sampleAt(bytes, 5), -32767);
}

TEST(WavWriterTest, EmptyBufferGivesHeaderOnly) {
  const std::vector<std::uint8_t> bytes = WavWriter(22050).encode({});
  ASSERT_EQ(bytes.size(), WavWriter::kHeaderSize);
  EXPECT_EQ(readU32(bytes, 4), 36u);
  EXPECT_EQ(readU32(bytes, 24), 22050u);
  EXPECT_EQ(readU32(bytes, 28), 44100u);
  EXPECT_EQ(readU32(bytes, 40), 0u);
}

TEST(WavWriterTest, WriteStoresExactlyTheEncodedBytes) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "meteors_wav_writer_test";
  // Made beforehand, since write throws when the folder is missing.
  std::filesystem::create_directories(dir);
  const std::filesystem::path path = dir / "tone.wav";

  const std::array<float, 4> samples{0.25f, -0.25f, 0.75f, -0.75f};
  const WavWriter writer;
  writer.write(path, samples);

  std::ifstream file(path, std::ios::binary);
  const std::vector<std::uint8_t> written{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
  EXPECT_EQ(written, writer.encode(samples));
  EXPECT_FALSE(std::filesystem::exists(dir / "tone.wav.tmp"));

  std::filesystem::remove_all(dir);
}

TEST(WavWriterTest, WriteIntoMissingFolderThrows) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     "meteors_wav_writer_test_missing" / "nested" / "x.wav";
  const std::array<float, 1> samples{0.0f};
  EXPECT_THROW(WavWriter().write(path, samples), std::runtime_error);
}

TEST(WavWriterTest, ZeroSampleRateIsRejected) { EXPECT_THROW(WavWriter(0), std::invalid_argument); }

}  // namespace
