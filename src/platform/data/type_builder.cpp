/*
 * Reads described fields and records from data, and records on a type's field list what that type
 * relies on. The Mark functions run while a type is being described: each changes the field or
 * operation added last, so a requirement has to be chained straight after its subject. Misuse
 * there is a mistake in the code and throws std::logic_error, while bad data is reported through
 * the LoadContext. LoadRecord goes through LoadField for each key, and a field that is itself a
 * record comes back to LoadRecord through its codec.
 */
#include "platform/data/type_builder.h"

#include <stdexcept>

#include "platform/data/spelling_hint.h"

namespace meteors {

// The range check reads the numbers from the node, not from the member, so one check serves single
// numbers, vectors and lists alike. The value is already stored when the check runs.
void LoadField(const FieldInfo& field, std::string_view owner, void* self, const DataNode& node,
               LoadContext& context) {
  field.load(self, node, context);
  if (!field.range) return;
  CheckNumbersWithin(node, field.range->first, field.range->second,
                     std::string(owner) + " needs its field '" + field.name + "'", context);
}

// Walks the keys in the data, not the field list, so a field left out keeps the value the record
// already had.
void LoadRecord(const std::vector<FieldInfo>& fields, std::string_view owner, void* record,
                const DataNode& node, LoadContext& context) {
  if (!node.IsObject()) FailExpected("an object", node, context);
  for (std::size_t i = 0; i < node.Size(); ++i) {
    const std::string key = node.KeyAt(i);
    // Pushed before the lookup, so that the key is part of the place for an unknown field as well
    // as for a bad value.
    context.Push(key);
    const FieldInfo* field = nullptr;
    for (const FieldInfo& candidate : fields) {
      if (candidate.name == key) field = &candidate;
    }
    if (!field) {
      std::vector<std::string> names;
      for (const FieldInfo& candidate : fields) names.push_back(candidate.name);
      const std::string closest = ClosestName(key, names);
      // Has to leave the function: `field` is still null here and is dereferenced below.
      context.Fail("unknown field" + (closest.empty() ? "" : "; did you mean '" + closest + "'?") +
                   " (the fields are " + JoinNames(names) + ")");
    }
    LoadField(*field, owner, record, node.ValueAt(i), context);
    context.Pop();
  }
}

namespace type_builder_detail {

// RequiredEntries() also comes through here with its own check, so on one field the later of the
// two calls replaces the earlier.
void MarkRequired(std::vector<FieldInfo>& fields, std::optional<UnsetPart> (*unset)(const void*),
                  std::string_view owner) {
  if (fields.empty() || !unset) {
    throw std::logic_error(std::string(owner) + ": Required() follows a field of a type that " +
                           "is never unset (a reference, text, list or record)");
  }
  fields.back().unset = unset;
}

// Needs add up, so several can be chained after one field.
void MarkTargetNeed(std::vector<FieldInfo>& fields, TargetNeed need, std::string_view owner) {
  if (fields.empty() || !fields.back().forEachTarget) {
    throw std::logic_error(std::string(owner) + ": a target need follows a field that points " +
                           "at no object (a reference, a template or a list of them)");
  }
  fields.back().targetNeeds.push_back(std::move(need));
}

void MarkTemplateRoots(std::vector<FieldInfo>& fields, std::string_view owner) {
  if (fields.empty() || !fields.back().forEachTarget) {
    throw std::logic_error(std::string(owner) + ": TargetsTemplateRoots() follows a field that " +
                           "points at no object (a reference or a list of them)");
  }
  fields.back().templateRootsOnly = true;
}

void MarkArgumentNeed(TypeInfo& info, Companion need) {
  const bool takesObject =
      !info.operations.empty() &&
      (info.operations.back().ParameterKind() == Operation::Parameter::Object ||
       info.operations.back().ParameterKind() == Operation::Parameter::Component);
  if (!takesObject) {
    throw std::logic_error(info.name + ": ArgumentRequires() follows an operation that takes " +
                           "no object or component");
  }
  info.argumentNeeds.push_back({info.operations.back().Name(), need});
}

// Keeps the list's index, not its name, so fields must not be reordered or inserted before it
// afterwards. The bound `i + 1` leaves out the last field, which therefore cannot name itself, and
// copes with an empty vector.
void MarkRequiredWith(std::vector<FieldInfo>& fields, std::string_view list,
                      std::string_view owner) {
  for (std::size_t i = 0; i + 1 < fields.size(); ++i) {
    if (fields[i].name != list) continue;
    // A field of that name that is not a list ends in the same error as an unknown name.
    if (!fields[i].count) break;
    fields.back().requiredWith = i;
    return;
  }
  throw std::logic_error(std::string(owner) + ": RequiredWith() names '" + std::string(list) +
                         "', which is no list field listed before it");
}

void MarkAtLeast(std::vector<FieldInfo>& fields, std::size_t entries, std::string_view owner) {
  if (fields.empty() || !fields.back().count) {
    throw std::logic_error(std::string(owner) + ": AtLeast() must follow a list field");
  }
  fields.back().minCount = entries;
}

void MarkWithin(std::vector<FieldInfo>& fields, double minimum, double maximum,
                std::string_view owner) {
  if (fields.empty() || !fields.back().numeric) {
    throw std::logic_error(std::string(owner) + ": Within() must follow a number field");
  }
  fields.back().range = std::pair{minimum, maximum};
}

}  // namespace type_builder_detail

std::optional<UnsetPart> UnsetRecordField(const std::vector<FieldInfo>& fields,
                                          const void* record) {
  for (const FieldInfo& field : fields) {
    if (!field.unset) continue;
    if (std::optional<UnsetPart> part = field.unset(record)) {
      // The path grows from the inside out: if `icon` is unset in a record held by the field
      // `look`, the inner call yields ".icon" and this one makes it ".look.icon".
      part->path = "." + field.name + part->path;
      return part;
    }
  }
  return std::nullopt;
}

}  // namespace meteors
