#pragma once

#include <array>
#include <vector>

#include "platform/scene/template.h"
#include "platform/scene/type_info.h"

namespace meteors {

// The templates a field's value names, so that what a scene will copy at run time can be
// checked when the scene is read. Field types that name no template have nothing to visit.
template <class V, class = void>
struct FieldTemplates {
  static void ForEach(const V&, TemplateVisitor&) {}
};

template <>
struct FieldTemplates<const Template*> {
  static void ForEach(const Template* value, TemplateVisitor& visit) {
    if (value) visit(*value);
  }
};

template <class V>
struct FieldTemplates<std::vector<V>> {
  static void ForEach(const std::vector<V>& value, TemplateVisitor& visit) {
    for (const V& entry : value) FieldTemplates<V>::ForEach(entry, visit);
  }
};

template <class V, std::size_t N>
struct FieldTemplates<std::array<V, N>> {
  static void ForEach(const std::array<V, N>& value, TemplateVisitor& visit) {
    for (const V& entry : value) FieldTemplates<V>::ForEach(entry, visit);
  }
};

}  // namespace meteors
