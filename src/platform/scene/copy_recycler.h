#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace meteors {

class Component;
class GameObject;
class ReferenceRemapper;
class Template;

// Keeps the trees of destroyed template copies and makes later copies of the same
// template out of them, so that effects made and destroyed all through a level reuse
// memory instead of allocating. A reused tree starts as a fresh copy would: new handles,
// the template's names, tags, layers and poses, and every component copied anew from the
// template's (by assignment, which keeps the buffers of strings and lists).
class CopyRecycler {
 public:
  using Twins = std::vector<std::pair<const Component*, Component*>>;

  // Keeps a destroyed copy of a template, handlers all run; false for any other tree.
  bool Keep(std::unique_ptr<GameObject>& tree);
  // A kept tree of the template made into a fresh, inert copy, or null when none fits.
  // Like a copy, it records each original and its twin in `map` and `twins`.
  std::unique_ptr<GameObject> Take(const Template& source, ReferenceRemapper& map, Twins& twins);
  void Clear() { kept_.clear(); }
  std::size_t KeptCount() const;
  std::size_t KeptCount(const Template& source) const;
  // The components of every kept tree, at every depth.
  std::size_t KeptComponentCount() const;
  // Room to keep `count` trees of the template without allocating.
  void Reserve(const Template& source, std::size_t count);

 private:
  struct Kept {
    const Template* source;
    std::vector<std::unique_ptr<GameObject>> trees;
  };

  // The tree still has the template's shape: objects, children and component types.
  static bool Fits(const GameObject& tree, const GameObject& source);
  static void Reset(GameObject& tree, const GameObject& source, ReferenceRemapper& map,
                    Twins& twins);

  Kept& KeptOf(const Template& source);

  std::vector<Kept> kept_;
};

}  // namespace meteors
