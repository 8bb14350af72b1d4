/*
 * Builds the exception text by escaping control characters one byte at a time, which keeps the
 * message on one line.
 */
#include "platform/data/data_error.h"

#include <cstdio>
#include <string>

namespace meteors {

namespace {

std::string OneLine(std::string_view message) {
  std::string line;
  line.reserve(message.size());
  for (const char c : message) {
    // Without the cast, bytes from 0x80 up could be negative where char is signed and be escaped,
    // breaking UTF-8 names.
    const auto code = static_cast<unsigned char>(c);
    if (c == '\n') {
      line += "\\n";
    } else if (c == '\r') {
      line += "\\r";
    } else if (c == '\t') {
      line += "\\t";
    } else if (code < 0x20 || code == 0x7f) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", code);
      line += escaped;
    } else {
      line += c;
    }
  }
  return line;
}

}  // namespace

DataError::DataError(std::string_view message) : std::runtime_error(OneLine(message)) {}

}  // namespace meteors
