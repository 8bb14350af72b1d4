/*
 * Hooks the game's headless run into libFuzzer. An input is a header line naming an asset file and
 * a scene, then the text to put in that file. The initializer builds the one shared run before any
 * input arrives; the mutator then edits the JSON below the header, and the test entry plays the
 * result and aborts on an error message of several lines.
 */
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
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

// One change a hand edit could make and still leave valid JSON: a key or entry gone or
// doubled, a value emptied, nulled or made extreme.
void MutateStructure(json& document, std::minstd_rand& random) {
  std::vector<json::json_pointer> pointers;
  CollectPointers(document, json::json_pointer(), pointers);
  const json::json_pointer at = pointers[random() % pointers.size()];
  json& node = document[at];
  static const json kValues[] = {nullptr,        0,   -1, 1e9, -1e9, 0.5, "", json::array(),
                                 json::object(), true};
  switch (random() % 4) {
    case 0:
      // The root has no parent to be erased from, so it gets a new value below instead.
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
        // The copy goes to the end: doubling /a/0 in [1,2] gives [1,2,1]. An object's member
        // cannot be doubled and gets a new value.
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

// Most mutations are structural, on the parsed file; the rest are libFuzzer's own bytes.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
  std::minstd_rand random(seed);
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t lineEnd = input.find('\n');
  if (lineEnd == std::string::npos || random() % 4 == 0) {
    return LLVMFuzzerMutate(data, size, maxSize);
  }
  // With exceptions off, broken text comes back as a discarded value and is left to the byte
  // mutator.
  json document = json::parse(input.substr(lineEnd + 1), nullptr, false);
  if (document.is_discarded()) return LLVMFuzzerMutate(data, size, maxSize);
  MutateStructure(document, random);
  const std::string mutated = input.substr(0, lineEnd + 1) + document.dump();
  // The buffer is still untouched here, so the fallback starts from the original input.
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
  // Bad data is fine when the game says so in one line.
  if (outcome.dataError && outcome.dataError->find('\n') != std::string::npos) std::abort();
  return 0;
}
