#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace meteors {

// A read-only view of one value of a JSON data file. It keeps game code and field
// codecs apart from the JSON library. Reading a member or element that is not there
// gives a null node.
class DataNode {
 public:
  explicit DataNode(const void* json) : json_(json) {}

  bool IsNull() const;
  bool IsBool() const;
  bool IsNumber() const;
  // A number without a fractional part (3 and 3.0 alike).
  bool IsInteger() const;
  bool IsString() const;
  bool IsArray() const;
  bool IsObject() const;

  bool AsBool() const;
  // Saturates at the limits of long long, so range checks see huge values as huge.
  long long AsInteger() const;
  double AsNumber() const;
  std::string AsString() const;

  // Elements of an array, members of an object, 0 otherwise.
  std::size_t Size() const;
  DataNode At(std::size_t index) const;
  bool Has(std::string_view key) const;
  DataNode Member(std::string_view key) const;
  // The member names of an object, in file order.
  std::string KeyAt(std::size_t index) const;
  DataNode ValueAt(std::size_t index) const;
  // A short description of the value, for messages: `the string "Huge"`, `the number
  // 2.5`, `true`, `null`, `an array`, `an object`.
  std::string Describe() const;

  const void* Json() const { return json_; }

 private:
  const void* json_;
};

}  // namespace meteors
