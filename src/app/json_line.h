#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace meteors {

// Builds one line of JSON in a buffer that is reused from line to line, so that writing
// allocates nothing once the buffer has grown to the longest line. Commas between
// members and items are placed automatically.
class JsonLine {
 public:
  // Empties the line and keeps the buffer.
  void Clear();

  JsonLine& BeginObject();
  JsonLine& EndObject();
  JsonLine& BeginArray();
  JsonLine& EndArray();
  JsonLine& Key(std::string_view key);

  JsonLine& String(std::string_view value);
  JsonLine& Integer(long long value);
  JsonLine& Unsigned(std::uint64_t value);
  JsonLine& Bool(bool value);
  // Shortest text that reads back as the same value; null for infinities and NaN.
  JsonLine& Number(double value);
  JsonLine& Number(float value);

  const std::string& Text() const { return text_; }

 private:
  void BeforeValue();
  void AppendEscaped(std::string_view text);
  template <class V>
  JsonLine& Append(V value);

  std::string text_;
  bool needsComma_ = false;
};

}  // namespace meteors
