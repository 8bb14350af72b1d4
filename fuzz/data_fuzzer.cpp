#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/data_input_run.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

using nlohmann::json;

std::unique_ptr<meteors::DataInputRun> run;

// Lists a node before its children: {"a":[1,2]} gives the root, /a, /a/0 and /a/1. The root is
// there even for a bare scalar, so the caller's modulo never divides by zero.
void CollectPointers(const json& node, const json::json_pointer& at,
                     std::vector<json::json_pointer>& out) {
  out.push_back(at);
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) CollectPointers(value, at / key, out);
  } else if (node.is_array()) {
    for (std::size_t i = 0; i < node.size(); ++i) CollectPointers(node[i], at / i, out);
  }
}

// Numbers at the edges of what the loader accepts and what a float, a double or an int
// holds: past a float's range, just inside it, past an int's, a fraction for an int field,
// negative zero, a denormal, and at the edges of the generous ranges fields are held to.
const json kExtremeNumbers[] = {
    1e39, -1e308, 3e38, -3e38, 2147483648, -2147483649, 1e10, 2.5,   -0.0,         1e-320, 1e300,
    1e4,  1.5e4,  1e5,  -1e5,  1e6,        1e-3,        1e-9, 32768, 4294967296.0, 1e-45,  0.001};

// Number texts JSON allows but a parsed document cannot write back: exponents past a
// double's range, long strings of digits, a denormal written out.
constexpr std::string_view kExtremeNumberTexts[] = {
    "1e400",
    "-1e400",
    "1e-400",
    "123456789012345678901234567890",
    "-0",
    "2e-320",
    "0.00000000000000000000000000000000000000000000001",
    "9223372036854775808",
    "18446744073709551616",
    "-9223372036854775809",
    "3.4028236e38",
    "1E+39"};

// Which mutations a run makes, from METEORS_FUZZ_MUTATIONS: "json" (on the parsed file),
// "bytes" (libFuzzer's own, and number texts swapped), or both (unset).
enum class Mutations { Json, Bytes, Both };

Mutations ChosenMutations() {
  const char* chosen = std::getenv("METEORS_FUZZ_MUTATIONS");
  if (chosen && std::string_view(chosen) == "json") return Mutations::Json;
  if (chosen && std::string_view(chosen) == "bytes") return Mutations::Bytes;
  return Mutations::Both;
}

// A number made extreme, or near what it was (times a power of ten, negated, off by one).
json ExtremeNumber(const json& node, std::minstd_rand& random) {
  if (!node.is_number() || random() % 2 == 0) {
    return kExtremeNumbers[random() % std::size(kExtremeNumbers)];
  }
  const double value = node.get<double>();
  switch (random() % 4) {
    case 0:
      return -value;
    case 1:
      return value + (random() % 2 == 0 ? 1 : -1);
    case 2:
      return value * std::pow(10.0, static_cast<double>(random() % 40) - 10);
    default:
      return value == 0 ? 1e-3 : value / 1e6;
  }
}

// One change a hand edit could make and still leave valid JSON: a key or entry gone or
// doubled, a value emptied, nulled or made extreme.
void MutateStructure(json& document, std::minstd_rand& random) {
  std::vector<json::json_pointer> pointers;
  CollectPointers(document, json::json_pointer(), pointers);
  const json::json_pointer at = pointers[random() % pointers.size()];
  json& node = document[at];
  static const json kValues[] = {nullptr,        0,   -1, 1e9, -1e9, 0.5, "", json::array(),
                                 json::object(), true};
  if (node.is_number() ? random() % 2 == 0 : random() % 8 == 0) {
    node = ExtremeNumber(node, random);
    return;
  }
  switch (random() % 4) {
    case 0:
      if (at.empty()) break;
      if (json& parent = document[at.parent_pointer()]; parent.is_object()) {
        parent.erase(at.back());
      } else {
        parent.erase(std::stoul(at.back()));
      }
      return;
    case 1:
      if (at.empty()) break;
      if (json& parent = document[at.parent_pointer()]; parent.is_array()) {
        parent.push_back(node);
        return;
      }
      break;
    default:
      break;
  }
  node = kValues[random() % std::size(kValues)];
}

}  // namespace

// Swaps the text of one number after the first line for one of kExtremeNumberTexts; 0 when
// there is no number or no room.
std::size_t SwapNumberText(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                           std::minstd_rand& random) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const auto isStart = [&](std::size_t i) {
    const char c = input[i];
    const bool digit = c >= '0' && c <= '9';
    const char before = input[i - 1];
    return (digit || c == '-') &&
           (before == ':' || before == '[' || before == ',' || before == ' ');
  };
  std::vector<std::size_t> starts;
  for (std::size_t i = input.find('\n') + 1; i > 0 && i < input.size(); ++i) {
    if (isStart(i)) starts.push_back(i);
  }
  if (starts.empty()) return 0;
  const std::size_t from = starts[random() % starts.size()];
  std::size_t to = from + 1;
  while (to < input.size() && std::strchr("0123456789.eE+-", input[to])) ++to;
  const std::string_view text = kExtremeNumberTexts[random() % std::size(kExtremeNumberTexts)];
  const std::string mutated = input.substr(0, from) + std::string(text) + input.substr(to);
  if (mutated.size() > maxSize) return 0;
  std::memcpy(data, mutated.data(), mutated.size());
  return mutated.size();
}

// Structural mutations on the parsed file, libFuzzer's own bytes and number texts swapped,
// as METEORS_FUZZ_MUTATIONS chooses; by default mostly structural.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
  static const Mutations mutations = ChosenMutations();
  std::minstd_rand random(seed);
  const bool bytes =
      mutations == Mutations::Bytes || (mutations == Mutations::Both && random() % 4 == 0);
  if (bytes) {
    if (random() % 3 == 0) {
      if (const std::size_t swapped = SwapNumberText(data, size, maxSize, random)) return swapped;
    }
    return LLVMFuzzerMutate(data, size, maxSize);
  }
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t lineEnd = input.find('\n');
  if (lineEnd == std::string::npos) return LLVMFuzzerMutate(data, size, maxSize);
  json document = json::parse(input.substr(lineEnd + 1), nullptr, false);
  if (document.is_discarded()) return LLVMFuzzerMutate(data, size, maxSize);
  MutateStructure(document, random);
  const std::string mutated = input.substr(0, lineEnd + 1) + document.dump();
  if (mutated.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::memcpy(data, mutated.data(), mutated.size());
  return mutated.size();
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The process id keeps parallel fuzzers apart, since the run empties its work folder first.
  const std::filesystem::path work =
      std::filesystem::temp_directory_path() / ("meteors-fuzz-" + std::to_string(getpid()));
  run = std::make_unique<meteors::DataInputRun>(METEORS_ASSETS_DIR, work);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const meteors::DataInputRun::Outcome outcome =
      run->Run(std::string_view(reinterpret_cast<const char*>(data), size));
  // Bad data is fine when the game says so in one line; data that loads must not bring the
  // physics world a value it has to refuse.
  if (outcome.dataError && outcome.dataError->find('\n') != std::string::npos) std::abort();
  if (outcome.physicsRefused > 0) std::abort();
  return 0;
}
