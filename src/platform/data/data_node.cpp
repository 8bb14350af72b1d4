/*
 * Reads a parsed JSON tree through an untyped pointer and answers every mismatch with a neutral
 * value instead of an error. A wrong type, missing key or index past the end gives a null node,
 * zero, false or an empty string, so lookups can be chained and checked once at the end. Nodes own
 * nothing, so the document must outlive them.
 */
#include "platform/data/data_node.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace meteors {

namespace {

using JsonValue = nlohmann::ordered_json;

// The cast is unchecked: json_ must point to an ordered_json. That type keeps members in file
// order, which is the order KeyAt and ValueAt count in.
const JsonValue& Of(const void* json) { return *static_cast<const JsonValue*>(json); }

// One shared null that lives until the program ends, so a node pointing at it does not dangle.
const JsonValue& Null() {
  static const JsonValue null;
  return null;
}

}  // namespace

bool DataNode::IsNull() const { return Of(json_).is_null(); }
bool DataNode::IsBool() const { return Of(json_).is_boolean(); }
bool DataNode::IsNumber() const { return Of(json_).is_number(); }

// Accepts whole numbers written as floats: 3.0 passes, 2.5 does not because its floor is 2.
bool DataNode::IsInteger() const {
  const JsonValue& json = Of(json_);
  if (json.is_number_integer()) return true;
  if (!json.is_number_float()) return false;
  const double value = json.get<double>();
  return std::isfinite(value) && std::floor(value) == value;
}

bool DataNode::IsString() const { return Of(json_).is_string(); }
bool DataNode::IsArray() const { return Of(json_).is_array(); }
bool DataNode::IsObject() const { return Of(json_).is_object(); }

bool DataNode::AsBool() const { return Of(json_).is_boolean() && Of(json_).get<bool>(); }

long long DataNode::AsInteger() const {
  constexpr long long kMax = std::numeric_limits<long long>::max();
  constexpr long long kMin = std::numeric_limits<long long>::min();
  const JsonValue& json = Of(json_);
  if (json.is_number_unsigned()) {
    const auto value = json.get<unsigned long long>();
    // An unsigned value may exceed the signed range; it is held at the maximum instead of wrapping
    // to a negative number.
    return value > static_cast<unsigned long long>(kMax) ? kMax : static_cast<long long>(value);
  }
  if (json.is_number_integer()) return json.get<long long>();
  if (json.is_number_float()) {
    const double value = json.get<double>();
    // Casting a double outside the range of long long is undefined, so the cutoff sits a little
    // inside the limit of about 9.223e18; 9.21e18 already becomes the maximum. Below it the cast
    // drops the fraction, so 2.7 gives 2 and -2.7 gives -2.
    if (value >= 9.2e18) return kMax;
    if (value <= -9.2e18) return kMin;
    return static_cast<long long>(value);
  }
  return 0;
}

double DataNode::AsNumber() const {
  const JsonValue& json = Of(json_);
  return json.is_number() ? json.get<double>() : 0.0;
}

std::string DataNode::AsString() const {
  const JsonValue& json = Of(json_);
  return json.is_string() ? json.get<std::string>() : std::string();
}

// Strings and numbers count as size 0, so a loop over the wrong kind of node does nothing.
std::size_t DataNode::Size() const {
  const JsonValue& json = Of(json_);
  return json.is_array() || json.is_object() ? json.size() : 0;
}

DataNode DataNode::At(std::size_t index) const {
  const JsonValue& json = Of(json_);
  if (!json.is_array() || index >= json.size()) return DataNode(&Null());
  return DataNode(&json[index]);
}

bool DataNode::Has(std::string_view key) const {
  const JsonValue& json = Of(json_);
  return json.is_object() && json.contains(std::string(key));
}

DataNode DataNode::Member(std::string_view key) const {
  const JsonValue& json = Of(json_);
  if (!json.is_object()) return DataNode(&Null());
  const auto it = json.find(std::string(key));
  return it == json.end() ? DataNode(&Null()) : DataNode(&*it);
}

std::string DataNode::KeyAt(std::size_t index) const {
  const JsonValue& json = Of(json_);
  if (!json.is_object() || index >= json.size()) return {};
  // Steps from the first member to the index, so the cost grows with the index.
  return std::next(json.begin(), static_cast<std::ptrdiff_t>(index)).key();
}

DataNode DataNode::ValueAt(std::size_t index) const {
  const JsonValue& json = Of(json_);
  if (!json.is_object() || index >= json.size()) return DataNode(&Null());
  return DataNode(&*std::next(json.begin(), static_cast<std::ptrdiff_t>(index)));
}

std::string DataNode::Describe() const {
  const JsonValue& json = Of(json_);
  switch (json.type()) {
    case JsonValue::value_t::null:
      return "null";
    case JsonValue::value_t::boolean:
      return json.get<bool>() ? "true" : "false";
    case JsonValue::value_t::string:
      // dump() adds the quotes and escapes, so the string "3" cannot be mistaken for the number 3
      // in a message.
      return "the string " + json.dump();
    case JsonValue::value_t::array:
      return "an array";
    case JsonValue::value_t::object:
      return "an object";
    default:
      return "the number " + json.dump();
  }
}

}  // namespace meteors
