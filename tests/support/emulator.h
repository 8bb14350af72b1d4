#pragma once

#include <string>
#include <vector>

namespace meteors {

// The words that start a program built here: under a cross build the emulator that runs the
// tests (METEORS_EMULATOR, set by the build), none in a native build.
inline const std::vector<std::string>& EmulatorWords() {
  static const std::vector<std::string> words{METEORS_EMULATOR};
  return words;
}

}  // namespace meteors
