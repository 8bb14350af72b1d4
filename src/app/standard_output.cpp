/*
 * Writes and flushes in one check, because fwrite may only fill stdio's buffer and a full disk
 * then surfaces at fflush.
 */
#include "app/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/run_error.h"

namespace meteors {

void StandardOutput::Write(std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    throw RunError(std::string("cannot write to standard output: ") + std::strerror(errno));
  }
}

}  // namespace meteors
