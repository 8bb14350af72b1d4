/*
 * Ties declared names to their places in a project table, with one registry per table kind.
 * Constructors enlist each name and resolve it against the last table given, and Resolve replaces
 * that table and updates every enlisted name, so either may come first.
 */
#include "platform/scene/project_name.h"

#include <algorithm>

namespace meteors {

template <ProjectTable T>
struct ProjectName<T>::Registry {
  std::vector<ProjectName*> names;
  std::vector<std::string> table;
};

// Made on first use, so that names declared as constants of any file find it in place.
template <ProjectTable T>
typename ProjectName<T>::Registry& ProjectName<T>::Names() {
  // Built inside the first name's constructor, so it outlives static names and their destructors
  // can still use it.
  static Registry registry;
  return registry;
}

template <ProjectTable T>
ProjectName<T>::ProjectName(std::string_view name) : name_(name) {
  Registry& registry = Names();
  registry.names.push_back(this);
  ResolveIn(registry.table);
}

template <ProjectTable T>
ProjectName<T>::~ProjectName() {
  // Without this, a later Resolve would write through a dangling pointer.
  std::erase(Names().names, this);
}

template <ProjectTable T>
void ProjectName<T>::ResolveIn(const std::vector<std::string>& table) {
  const auto it = std::find(table.begin(), table.end(), name_);
  id_ = it == table.end() ? kUnresolved : static_cast<int>(it - table.begin());
}

template <ProjectTable T>
void ProjectName<T>::Resolve(const std::vector<std::string>& table) {
  Registry& registry = Names();
  registry.table = table;
  for (ProjectName* name : registry.names) name->ResolveIn(registry.table);
}

template <ProjectTable T>
std::optional<std::string> ProjectName<T>::FirstUnresolved() {
  std::optional<std::string> first;
  for (const ProjectName* name : Names().names) {
    // The smallest name wins, so the result doesn't depend on construction order.
    if (!name->IsResolved() && (!first || name->name_ < *first)) first = name->name_;
  }
  return first;
}

template class ProjectName<ProjectTable::Tags>;
template class ProjectName<ProjectTable::Layers>;
template class ProjectName<ProjectTable::Scenes>;

}  // namespace meteors
