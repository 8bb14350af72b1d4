/*
 * Keeps track of the place a read has reached in a data file, puts that place into the errors it
 * throws, and finds objects by slash-separated paths. Push, PushIndex and Pop maintain a stack of
 * steps, which Where joins and Fail puts in front of its message. Path lookups split the text and
 * walk down the children by name: the quiet form returns null, the failing ones say which step
 * went wrong. Lookups of templates and data assets by name go to the asset source.
 */
#include "platform/data/load_context.h"

#include "platform/data/asset_source.h"
#include "platform/data/data_error.h"
#include "platform/data/spelling_hint.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"

namespace meteors {

namespace {

// The steps are views into the text of `path`, which must outlive them. There is at least one
// step, so callers may use front(): "" gives one empty step, and "A/" gives "A" and an empty step.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> steps;
  while (true) {
    const auto slash = path.find('/');
    steps.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return steps;
}

std::vector<std::string> ChildNames(const GameObject& object) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < object.ChildCount(); ++i) names.push_back(object.Child(i)->Name());
  return names;
}

// Walks the steps below `from`; on a wrong step, `failure` says what is there instead.
GameObject* Descend(GameObject* from, const std::vector<std::string_view>& steps, std::size_t first,
                    std::string* failure) {
  std::string walked = from->Name();
  for (std::size_t i = first; i < steps.size(); ++i) {
    GameObject* next = from->FindChild(steps[i]);
    if (!next) {
      // FindObject passes null, so its failed walks build no message.
      if (failure) {
        *failure = "'" + walked + "' has no child '" + std::string(steps[i]) + "'";
        const std::vector<std::string> names = ChildNames(*from);
        *failure +=
            names.empty() ? "; it has no children" : "; its children are " + JoinNames(names);
      }
      return nullptr;
    }
    walked += "/" + next->Name();
    from = next;
  }
  return from;
}

}  // namespace

LoadContext::LoadContext(std::string file, AssetSource& assets)
    : file_(std::move(file)), assets_(assets) {}

void LoadContext::Push(std::string_view key) { path_.emplace_back(key); }

void LoadContext::PushIndex(std::size_t index) {
  path_.push_back("[" + std::to_string(index) + "]");
}

void LoadContext::Pop() {
  if (!path_.empty()) path_.pop_back();
}

std::string LoadContext::Where() const {
  std::string where;
  for (const std::string& step : path_) {
    // An index joins the step before it without a dot: "waves", "[2]", "delay" become
    // "waves[2].delay".
    if (!where.empty() && step.front() != '[') where += '.';
    where += step;
  }
  return where;
}

void LoadContext::Fail(std::string_view message) const {
  const std::string where = Where();
  throw DataError(file_ + ": " + (where.empty() ? "" : where + ": ") + std::string(message));
}

GameObject* LoadContext::FindObject(std::string_view path) const {
  const std::vector<std::string_view> steps = SplitPath(path);
  for (GameObject* top : topLevel_) {
    if (top->Name() != steps.front()) continue;
    // Two top-level objects can share a name, so a walk that fails under one goes on to the next.
    if (GameObject* found = Descend(top, steps, 1, nullptr)) return found;
  }
  return nullptr;
}

GameObject& LoadContext::ObjectAt(std::string_view path) const {
  if (GameObject* found = FindObject(path)) return *found;
  const std::vector<std::string_view> steps = SplitPath(path);
  for (GameObject* top : topLevel_) {
    if (top->Name() != steps.front()) continue;
    std::string failure;
    // FindObject has already failed, so this walk fails as well and is made for its message alone.
    // Fail throws, so the first top-level object of that name is the one described.
    Descend(top, steps, 1, &failure);
    Fail("no object '" + std::string(path) + "': " + failure);
  }
  std::vector<std::string> names;
  for (const GameObject* top : topLevel_) names.push_back(top->Name());
  if (names.empty()) Fail("no object '" + std::string(path) + "': this file has no objects");
  Fail("no object '" + std::string(path) + "': a path starts at a top-level object of this " +
       "file, and they are " + JoinNames(names));
}

GameObject& LoadContext::ObjectInTemplate(const Template& source, std::string_view path) const {
  // The caller gets the template's own object, not a copy, so a change made through it changes the
  // template.
  auto* root = const_cast<GameObject*>(&source.Root());
  if (path.empty()) return *root;
  std::string failure;
  // The path leaves out the root's name, so the walk starts at step 0, not at step 1 as below a
  // top-level object.
  if (GameObject* found = Descend(root, SplitPath(path), 0, &failure)) return *found;
  Fail("no object '" + std::string(path) + "' in template " + source.Name() + ": " + failure);
}

const Template* LoadContext::FindTemplate(std::string_view name) {
  return assets_.FindTemplate(name);
}

DataAsset* LoadContext::FindAsset(std::string_view name) { return assets_.FindAsset(name); }

void LoadContext::FailNoTemplate(std::string_view name) const {
  Fail("no template '" + std::string(name) + "' (there is no " + assets_.TemplateFile(name) + ")");
}

void LoadContext::FailNoAsset(std::string_view name) const {
  Fail("no data asset '" + std::string(name) + "' (there is no " + assets_.AssetFile(name) + ")");
}

}  // namespace meteors
