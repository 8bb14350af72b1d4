#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace meteors {

// The tables of names a project defines (assets/project.json).
enum class ProjectTable { Tags, Layers, Scenes };

// A name the code relies on in one of the project's tables. Declared once, as a constant
// that lives as long as the code using it, it is resolved to its place in the table each
// time the table is configured (TagsAndLayers::Configure, the project loader), and when it
// is made after that. Unresolved (the table lacks the name, or is not configured yet), its
// id is kUnresolved, which no object carries: it matches nothing. The project loader
// reports a name its project lacks. Comparing ids costs no string compare in play.
template <ProjectTable T>
class ProjectName {
 public:
  static constexpr int kUnresolved = -1;

  explicit ProjectName(std::string_view name);
  ~ProjectName();
  ProjectName(const ProjectName&) = delete;
  ProjectName& operator=(const ProjectName&) = delete;

  const std::string& Name() const { return name_; }
  // The name's place in its table, or kUnresolved.
  int Id() const { return id_; }
  bool IsResolved() const { return id_ != kUnresolved; }

  // Resolves every name made so far, and those made later, against `table`.
  static void Resolve(const std::vector<std::string>& table);
  // The first, in alphabetical order, of the names the table lacks.
  static std::optional<std::string> FirstUnresolved();

 private:
  struct Registry;
  static Registry& Names();
  void ResolveIn(const std::vector<std::string>& table);

  std::string name_;
  int id_ = kUnresolved;
};

using ProjectTag = ProjectName<ProjectTable::Tags>;
using ProjectLayer = ProjectName<ProjectTable::Layers>;
using ProjectScene = ProjectName<ProjectTable::Scenes>;

extern template class ProjectName<ProjectTable::Tags>;
extern template class ProjectName<ProjectTable::Layers>;
extern template class ProjectName<ProjectTable::Scenes>;

}  // namespace meteors
