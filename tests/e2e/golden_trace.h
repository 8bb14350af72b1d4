#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/meteors_process.h"

namespace meteors {

// The golden game as its file keeps it: the command line of a short seeded bot game, and the
// hash that game's trace must have. Lines of the file:
//   # comment
//   arguments: --headless --scene Level ...
//   hash: 16 hexadecimal digits
// The trace holds no wall-clock time, path or address, so every build of the same code on
// any machine writes it to the byte.
class GoldenTrace {
 public:
  // Throws std::runtime_error naming the file and line of a mistake.
  static GoldenTrace Read(const std::filesystem::path& file) {
    GoldenTrace golden;
    golden.file_ = file;
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      golden.lines_.push_back(line);
      if (line.empty() || line.starts_with('#')) continue;
      if (line.starts_with(kArguments)) {
        std::istringstream words(line.substr(kArguments.size()));
        for (std::string word; words >> word;) golden.arguments_.push_back(word);
      } else if (line.starts_with(kHash)) {
        golden.hash_ = line.substr(kHash.size());
        golden.hashLine_ = golden.lines_.size() - 1;
      } else {
        throw std::runtime_error(file.string() + ":" + std::to_string(number) +
                                 ": expected a comment, \"arguments: \" or \"hash: \"");
      }
    }
    if (golden.arguments_.empty() || golden.hashLine_ == kNoLine) {
      throw std::runtime_error(file.string() + ": needs an arguments line and a hash line");
    }
    return golden;
  }

  // FNV-1a over 64 bits, as 16 hexadecimal digits.
  static std::string HashOf(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char byte : bytes) {
      hash ^= static_cast<unsigned char>(byte);
      hash *= 0x100000001b3u;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
  }

  const std::vector<std::string>& Arguments() const { return arguments_; }
  const std::string& Hash() const { return hash_; }

  // Plays the game on a fresh store in `dataDir`, writing its trace to `tracePath`.
  MeteorsRun Play(const std::filesystem::path& dataDir,
                  const std::filesystem::path& tracePath) const {
    std::vector<std::string> arguments = arguments_;
    arguments.insert(arguments.end(),
                     {"--data-dir", dataDir.string(), "--trace", tracePath.string()});
    return RunMeteors(arguments);
  }

  // Rewrites the file with `hash` as the kept one, every other line as it was.
  void KeepHash(const std::string& hash) const {
    std::vector<std::string> lines = lines_;
    lines[hashLine_] = std::string(kHash) + hash;
    std::ofstream out(file_);
    for (const std::string& line : lines) out << line << '\n';
    if (!out.flush()) throw std::runtime_error("cannot write " + file_.string());
  }

 private:
  static constexpr std::string_view kArguments = "arguments: ";
  static constexpr std::string_view kHash = "hash: ";
  static constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);

  std::filesystem::path file_;
  std::vector<std::string> lines_;
  std::vector<std::string> arguments_;
  std::string hash_;
  std::size_t hashLine_ = kNoLine;
};

}  // namespace meteors
