/*
 * Appends JSON tokens to one string, with needsComma_ as the only state between calls. Nesting is
 * not tracked: the caller must balance the begin and end calls and give a key before each value in
 * an object.
 */
#include "app/json_line.h"

#include <charconv>
#include <cmath>

namespace meteors {

namespace {
// Longer than any number to_chars writes.
constexpr std::size_t kNumberRoom = 32;
}  // namespace

void JsonLine::Clear() {
  text_.clear();
  needsComma_ = false;
}

// For {"a":1,"b":2} the flag is clear at "a", clear again after its colon, and set by the 1, so
// the comma lands just before "b".
void JsonLine::BeforeValue() {
  if (needsComma_) text_ += ',';
  needsComma_ = true;
}

JsonLine& JsonLine::BeginObject() {
  BeforeValue();
  text_ += '{';
  needsComma_ = false;
  return *this;
}

JsonLine& JsonLine::EndObject() {
  text_ += '}';
  // The closed object is itself a finished value, so whatever follows it needs a comma, even if
  // the object was empty.
  needsComma_ = true;
  return *this;
}

JsonLine& JsonLine::BeginArray() {
  BeforeValue();
  text_ += '[';
  needsComma_ = false;
  return *this;
}

JsonLine& JsonLine::EndArray() {
  text_ += ']';
  needsComma_ = true;
  return *this;
}

JsonLine& JsonLine::Key(std::string_view key) {
  BeforeValue();
  AppendEscaped(key);
  text_ += ':';
  needsComma_ = false;
  return *this;
}

JsonLine& JsonLine::String(std::string_view value) {
  BeforeValue();
  AppendEscaped(value);
  return *this;
}

template <class V>
JsonLine& JsonLine::Append(V value) {
  BeforeValue();
  char digits[kNumberRoom];
  auto [end, error] = std::to_chars(digits, digits + kNumberRoom, value);
  text_.append(digits, error == std::errc() ? end : digits);
  return *this;
}

JsonLine& JsonLine::Integer(long long value) { return Append(value); }
JsonLine& JsonLine::Unsigned(std::uint64_t value) { return Append(value); }

JsonLine& JsonLine::Number(double value) {
  if (!std::isfinite(value)) {
    BeforeValue();
    text_ += "null";
    return *this;
  }
  return Append(value);
}

JsonLine& JsonLine::Number(float value) {
  // Finite floats are not widened: 0.1f prints as 0.1, but as a double it would print as
  // 0.10000000149011612.
  if (!std::isfinite(value)) return Number(static_cast<double>(value));
  return Append(value);
}

JsonLine& JsonLine::Bool(bool value) {
  BeforeValue();
  text_ += value ? "true" : "false";
  return *this;
}

void JsonLine::AppendEscaped(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  text_ += '"';
  for (const char c : text) {
    // Where plain char is signed, UTF-8 bytes from 0x80 up are negative and would pass the
    // control-character test below.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        text_ += "\\\"";
        break;
      case '\\':
        text_ += "\\\\";
        break;
      case '\n':
        text_ += "\\n";
        break;
      case '\r':
        text_ += "\\r";
        break;
      case '\t':
        text_ += "\\t";
        break;
      default:
        if (byte < 0x20) {
          text_ += "\\u00";
          text_ += kHex[byte >> 4];
          text_ += kHex[byte & 0xf];
        } else {
          text_ += c;
        }
    }
  }
  text_ += '"';
}

}  // namespace meteors
