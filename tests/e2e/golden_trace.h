#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/meteors_process.h"

namespace meteors {

// The golden game as its files keep it: the command line of a short seeded bot game, and the
// hash that game's trace must have. Lines of the file:
//   # comment
//   arguments: --headless --scene Level ...
//   hash: 16 hexadecimal digits
// Beside it, <name>_records.txt holds the hash of each record (line) of that trace in order,
// after its comment lines: the trace itself runs to megabytes, and the list is enough to
// find the first record where a changed trace departs from the kept one.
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
    // A missing list reads as empty: every trace then departs from it at its first record.
    std::ifstream records(golden.RecordsFile());
    for (std::string line; std::getline(records, line);) {
      if (!line.starts_with('#')) golden.recordHashes_.push_back(line);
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

  // Nothing when `trace` is the golden one. Otherwise it is written to `keepAt`, and the
  // answer says where and shows its first record that differs from the golden trace.
  std::optional<std::string> Mismatch(std::string_view trace,
                                      const std::filesystem::path& keepAt) const {
    const std::vector<std::string_view> records = Records(trace);
    std::size_t first = 0;
    while (first < records.size() && first < recordHashes_.size() &&
           HashOf(records[first]) == recordHashes_[first]) {
      ++first;
    }
    const bool sameRecords = first == records.size() && first == recordHashes_.size();
    if (sameRecords && HashOf(trace) == hash_) return std::nullopt;
    std::ofstream out(keepAt, std::ios::binary);
    out << trace;
    std::string message = "the trace, written to " + keepAt.string() + ", ";
    if (sameRecords) {
      message += "has the golden records but not the golden hash: " + file_.string() + " and " +
                 RecordsFile().string() + " disagree";
    } else if (first == records.size()) {
      message += "ends after record " + std::to_string(first) + " of the golden " +
                 std::to_string(recordHashes_.size());
    } else {
      message += "departs from the golden one (" + std::to_string(recordHashes_.size()) +
                 " records) at record " + std::to_string(first + 1) + ", now:\n" +
                 std::string(records[first]);
    }
    return message + "\nif the change is meant, renew the golden trace with " +
           "scripts/golden-trace.sh --update";
  }

  // Rewrites the golden file with the hash of `trace` as the kept one, every other line as
  // it was, and the record file with the hashes of its records.
  void Keep(std::string_view trace) const {
    std::vector<std::string> lines = lines_;
    lines[hashLine_] = std::string(kHash) + HashOf(trace);
    Write(file_, lines);
    std::vector<std::string> records{
        "# The hash of each record of the golden game's trace, in order, as " +
            file_.filename().string() + " keeps",
        "# the hash of the whole; scripts/golden-trace.sh --update writes both."};
    for (const std::string_view record : Records(trace)) records.push_back(HashOf(record));
    Write(RecordsFile(), records);
  }

 private:
  static constexpr std::string_view kArguments = "arguments: ";
  static constexpr std::string_view kHash = "hash: ";
  static constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);

  // The lines of a trace, each a record, without their line ends.
  static std::vector<std::string_view> Records(std::string_view trace) {
    std::vector<std::string_view> records;
    while (!trace.empty()) {
      const std::size_t end = std::min(trace.find('\n'), trace.size());
      records.push_back(trace.substr(0, end));
      trace.remove_prefix(std::min(end + 1, trace.size()));
    }
    return records;
  }

  static void Write(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file);
    for (const std::string& line : lines) out << line << '\n';
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
  }

  std::filesystem::path RecordsFile() const {
    return file_.parent_path() / (file_.stem().string() + "_records.txt");
  }

  std::filesystem::path file_;
  std::vector<std::string> lines_;
  std::vector<std::string> arguments_;
  std::string hash_;
  std::size_t hashLine_ = kNoLine;
  std::vector<std::string> recordHashes_;
};

}  // namespace meteors
