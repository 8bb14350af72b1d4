#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace meteors {

// A read-only view of one value of a JSON data file. It keeps game code and field
// codecs apart from the JSON library.
class DataNode {
 public:
  explicit DataNode(const void* json) : json_(json) {}

  bool IsNull() const;
  bool IsBool() const;
  bool IsNumber() const;
  bool IsInteger() const;
  bool IsString() const;
  bool IsArray() const;
  bool IsObject() const;

  bool AsBool() const;
  long long AsInteger() const;
  double AsNumber() const;
  std::string AsString() const;

  std::size_t Size() const;
  DataNode At(std::size_t index) const;
  bool Has(std::string_view key) const;
  DataNode Member(std::string_view key) const;
  // A short description of what the value is, for messages ("a string", "an array").
  std::string Describe() const;

  const void* Json() const { return json_; }

 private:
  const void* json_;
};

}  // namespace meteors
