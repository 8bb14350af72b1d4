/*
 * Turns JSON nodes into typed field values and reports bad ones at their place in the file. Each
 * Load checks the node's kind before it reads it, and ends in a Fail function that does not return
 * when the check fails, so the code after a check can rely on it. Lists push the index of an entry
 * on the context while they read it, which is how a message finds its place. References to
 * objects, templates and assets are resolved through the context.
 */
#include "platform/data/field_codec.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/data/spelling_hint.h"
#include "platform/scene/type_info.h"

namespace meteors {

namespace {

constexpr std::string_view kTemplatePrefix = "template:";

float ReadFloat(const DataNode& node, LoadContext& context) {
  if (!node.IsNumber()) FailExpected("a number", node, context);
  // Past this a float is infinite, which nothing downstream can work with.
  const double value = node.AsNumber();
  constexpr double kLargest = std::numeric_limits<float>::max();
  // Written as a negation so that NaN, which compares false with everything, is refused too. 1e39
  // is a finite double but fails here, before the cast.
  if (!(std::abs(value) <= kLargest)) {
    FailExpected("a number within the range of a float (-3.4e38 to 3.4e38)", node, context);
  }
  return static_cast<float>(value);
}

// Reads the numbers of [x, y] or [x, y, z] into `out`, failing unless the size is allowed.
void ReadNumbers(float* out, std::size_t minimum, std::size_t maximum, std::string_view shape,
                 const DataNode& node, LoadContext& context) {
  if (!node.IsArray() || node.Size() < minimum || node.Size() > maximum) {
    FailExpected(shape, node, context);
  }
  for (std::size_t i = 0; i < node.Size(); ++i) {
    // Pushed before the read, so that a failure names the entry and not just the array. Pop is
    // reached only when the entry was good.
    context.PushIndex(i);
    out[i] = ReadFloat(node.At(i), context);
    context.Pop();
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  return -1;
}

// Leaves `color` alone unless the whole text is sound. "#ff8000" gives 255, 128 and 0, each
// divided by 255, so about (1, 0.502, 0); alpha keeps its 1 because the loop stops at the end of
// the text.
bool ParseHexColor(const std::string& text, Color& color) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    const int high = HexDigit(text[1 + i * 2]);
    const int low = HexDigit(text[2 + i * 2]);
    if (high < 0 || low < 0) return false;
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  color = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

// A type that is not registered falls back to the compiler's own name for it, which may be hard to
// read.
std::string TypeNameOf(const std::type_info& type) {
  const TypeInfo* info = TypeRegistry::Find(std::type_index(type));
  return info ? info->name : std::string(type.name());
}

}  // namespace

std::string FormatNumber(double value) {
  // Whole numbers as people write them, 100000 rather than 1e+05.
  if (std::abs(value) < 1e15 && std::floor(value) == value) {
    return std::to_string(static_cast<long long>(value));
  }
  // The shortest exact text of a double has at most 24 characters, so it fits. to_chars writes no
  // terminator, hence the end pointer below.
  char text[32];
  const auto written = std::to_chars(std::begin(text), std::end(text), value);
  return std::string(text, written.ptr);
}

void CheckNumbersWithin(const DataNode& node, double minimum, double maximum,
                        std::string_view subject, LoadContext& context) {
  // Goes into nested arrays, pushing each index: in [3, [4, 11]] with a maximum of 10 the failure
  // is placed at entry 1, then 1.
  if (node.IsArray()) {
    for (std::size_t i = 0; i < node.Size(); ++i) {
      context.PushIndex(i);
      CheckNumbersWithin(node.At(i), minimum, maximum, subject, context);
      context.Pop();
    }
    return;
  }
  // Other kinds of value have no range to break and pass. Both bounds are allowed values.
  if (!node.IsNumber()) return;
  const double value = node.AsNumber();
  if (value >= minimum && value <= maximum) return;
  context.Fail(std::string(subject) + " from " + FormatNumber(minimum) + " to " +
               FormatNumber(maximum) + ", got " + FormatNumber(value));
}

void FailExpected(std::string_view what, const DataNode& node, LoadContext& context) {
  context.Fail("expected " + std::string(what) + ", got " + node.Describe());
}

void FieldCodec<int>::Load(int& value, const DataNode& node, LoadContext& context) {
  if (!node.IsInteger()) FailExpected("an integer", node, context);
  // AsInteger saturates, so a number such as 1e30 arrives as the largest long long and is refused
  // below instead of wrapping into range.
  const long long read = node.AsInteger();
  if (read < std::numeric_limits<int>::min() || read > std::numeric_limits<int>::max()) {
    FailExpected("an integer from " + std::to_string(std::numeric_limits<int>::min()) + " to " +
                     std::to_string(std::numeric_limits<int>::max()),
                 node, context);
  }
  value = static_cast<int>(read);
}

void FieldCodec<float>::Load(float& value, const DataNode& node, LoadContext& context) {
  value = ReadFloat(node, context);
}

void FieldCodec<bool>::Load(bool& value, const DataNode& node, LoadContext& context) {
  if (!node.IsBool()) FailExpected("true or false", node, context);
  value = node.AsBool();
}

void FieldCodec<std::string>::Load(std::string& value, const DataNode& node, LoadContext& context) {
  if (!node.IsString()) FailExpected("a string", node, context);
  value = node.AsString();
}

void FieldCodec<Vec2>::Load(Vec2& value, const DataNode& node, LoadContext& context) {
  float xy[2] = {};
  ReadNumbers(xy, 2, 2, "[x, y]", node, context);
  value = {xy[0], xy[1]};
}

void FieldCodec<Vec3>::Load(Vec3& value, const DataNode& node, LoadContext& context) {
  // ReadNumbers writes only as many entries as the array has, so this z survives a pair: [2, 3]
  // read over (1, 1, 1) gives (2, 3, 1).
  float xyz[3] = {0, 0, value.z};
  ReadNumbers(xyz, 2, 3, "[x, y] or [x, y, z]", node, context);
  value = {xyz[0], xyz[1], xyz[2]};
}

void FieldCodec<Color>::Load(Color& value, const DataNode& node, LoadContext& context) {
  constexpr std::string_view kShapes = "a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]";
  if (node.IsString()) {
    if (!ParseHexColor(node.AsString(), value)) FailExpected(kShapes, node, context);
    return;
  }
  if (!node.IsArray() || node.Size() < 3 || node.Size() > 4) FailExpected(kShapes, node, context);
  // Alpha starts at 1, so three components make an opaque colour. The value is assigned only after
  // the loop, once each component has passed.
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < node.Size(); ++i) {
    context.PushIndex(i);
    channels[i] = ReadFloat(node.At(i), context);
    if (channels[i] < 0 || channels[i] > 1) {
      context.Fail("colour components go from 0 to 1, got " + node.At(i).Describe());
    }
    context.Pop();
  }
  value = {channels[0], channels[1], channels[2], channels[3]};
}

// The match is exact, upper and lower case included, and the result is the position in `names`:
// "Medium" in Small, Medium, Large gives 1. The enumeration's values must therefore count up from
// 0 in that order. A node that is no string ends in the same message as an unknown name.
void LoadEnumIndex(int& index, const std::string_view* names, std::size_t count,
                   const DataNode& node, LoadContext& context) {
  if (node.IsString()) {
    const std::string name = node.AsString();
    for (std::size_t i = 0; i < count; ++i) {
      if (names[i] == name) {
        index = static_cast<int>(i);
        return;
      }
    }
  }
  std::string choices;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) choices += ", ";
    choices += names[i];
  }
  context.Fail("expected one of " + choices);
}

void FieldCodec<Ref<GameObject>>::Load(Ref<GameObject>& value, const DataNode& node,
                                       LoadContext& context) {
  value = node.IsNull() ? nullptr : LoadComponentOwner(node, context);
}

// Splits "template:Name/Child/Part" at the first '/' after the prefix: "Name" picks the template
// and "Child/Part" is the path inside it. Text without the prefix is a path in the file being
// read. A null node is refused here, so callers that allow null must test for it first.
GameObject* LoadComponentOwner(const DataNode& node, LoadContext& context) {
  if (!node.IsString()) {
    FailExpected("an object path such as \"Canvas/Pause Menu\" or \"template:Name\"", node,
                 context);
  }
  const std::string text = node.AsString();
  if (!text.starts_with(kTemplatePrefix)) return &context.ObjectAt(text);
  const std::string_view rest = std::string_view(text).substr(kTemplatePrefix.size());
  const auto slash = rest.find('/');
  const std::string_view name = rest.substr(0, slash);
  // A template that names itself means the objects now being read, so they are looked up in this
  // context and FindTemplate is not asked. An empty OwnTemplate must not match, or "template:"
  // with no name would count as a reference to itself.
  if (!context.OwnTemplate().empty() && name == context.OwnTemplate()) {
    GameObject& root = context.ObjectAt(context.OwnTemplate());
    if (slash == std::string_view::npos) return &root;
    // Paths in the file start at the root object, so its name goes back in front of the rest.
    return &context.ObjectAt(root.Name() + "/" + std::string(rest.substr(slash + 1)));
  }
  const Template* source = context.FindTemplate(name);
  if (!source) context.FailNoTemplate(name);
  // The path is relative to the template's root here; empty text stands for a reference without a
  // child part.
  return &context.ObjectInTemplate(
      *source, slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1));
}

void FailNoComponent(std::string_view type, const DataNode& node, LoadContext& context) {
  context.Fail("object '" + node.AsString() + "' has no " + std::string(type) + " component");
}

void FieldCodec<const Template*>::Load(const Template*& value, const DataNode& node,
                                       LoadContext& context) {
  if (node.IsNull()) {
    value = nullptr;
    return;
  }
  if (!node.IsString()) FailExpected("a template name", node, context);
  // The lookup gives null for an unknown name, which is reported as an error; only an explicit
  // null in the data leaves the field empty.
  value = context.FindTemplate(node.AsString());
  if (!value) context.FailNoTemplate(node.AsString());
}

// Never returns null: an unknown name fails. The asset's type is not checked here; the pointer
// codec does that with a dynamic_cast and calls FailWrongAsset when it does not fit.
DataAsset* LoadAsset(const DataNode& node, LoadContext& context) {
  if (!node.IsString()) FailExpected("a data asset name", node, context);
  DataAsset* asset = context.FindAsset(node.AsString());
  if (!asset) context.FailNoAsset(node.AsString());
  return asset;
}

void FailWrongAsset(const std::type_info& wanted, const DataNode& node, LoadContext& context) {
  // Looked up again to name the type it really has: DataAsset is polymorphic, so typeid of the
  // object gives the derived class and not DataAsset.
  DataAsset* asset = context.FindAsset(node.AsString());
  context.Fail("data asset '" + node.AsString() + "' is " +
               (asset ? "a " + TypeNameOf(typeid(*asset)) : std::string("missing")) + ", not a " +
               TypeNameOf(wanted));
}

}  // namespace meteors
