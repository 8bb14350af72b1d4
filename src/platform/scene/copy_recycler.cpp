/*
 * Stores destroyed copies by the template they came from and rebuilds one on demand. Keep takes
 * over a tree whose copyOf_ names a template; Take pops trees from that template's list until one
 * passes Fits, then Reset rewrites it in place and records each original with its twin. Fits has
 * to come before Reset, which indexes the template's components and children by the tree's own
 * counts. Templates are told apart by address.
 */
#include "platform/scene/copy_recycler.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/scene/reference_remapper.h"
#include "platform/scene/template.h"
#include "platform/scene/type_info.h"

namespace meteors {

// On false the caller still owns the tree; on true its pointer has been emptied.
bool CopyRecycler::Keep(std::unique_ptr<GameObject>& tree) {
  const Template* source = tree->copyOf_;
  if (!source) return false;
  KeptOf(*source).trees.push_back(std::move(tree));
  return true;
}

// The result refers into kept_, and adding an entry for another template may move it, so use it at
// once and don't store it.
CopyRecycler::Kept& CopyRecycler::KeptOf(const Template& source) {
  auto it = std::find_if(kept_.begin(), kept_.end(),
                         [&](const Kept& kept) { return kept.source == &source; });
  if (it == kept_.end()) it = kept_.insert(kept_.end(), Kept{&source, {}});
  return *it;
}

// Asking about an unknown template answers 0 and adds no entry for it.
std::size_t CopyRecycler::KeptCount(const Template& source) const {
  for (const Kept& kept : kept_) {
    if (kept.source == &source) return kept.trees.size();
  }
  return 0;
}

void CopyRecycler::Reserve(const Template& source, std::size_t count) {
  KeptOf(source).trees.reserve(count);
}

std::unique_ptr<GameObject> CopyRecycler::Take(const Template& source, ReferenceRemapper& map,
                                               Twins& twins) {
  const auto it = std::find_if(kept_.begin(), kept_.end(),
                               [&](const Kept& kept) { return kept.source == &source; });
  if (it == kept_.end()) return nullptr;
  // The template is checked now, not when the tree was kept: it is alive now.
  while (!it->trees.empty()) {
    // Taken off the list before the check, so a tree that doesn't fit is destroyed as the loop
    // goes on and is not tried twice. With three kept and the last one unfit, that one goes, the
    // second is returned and one stays.
    std::unique_ptr<GameObject> tree = std::move(it->trees.back());
    it->trees.pop_back();
    if (!Fits(*tree, source.Root())) continue;
    Reset(*tree, source.Root(), map, twins);
    // Bumping the root is enough for the whole tree, because a descendant's PoseVersion includes
    // the root's counter.
    tree->PoseChanged();  // whatever followed the old pose sees a new one
    return tree;
  }
  return nullptr;
}

std::size_t CopyRecycler::KeptCount() const {
  std::size_t count = 0;
  for (const Kept& kept : kept_) count += kept.trees.size();
  return count;
}

std::size_t CopyRecycler::KeptComponentCount() const {
  // The lambda is passed to itself as `self` so that it can recurse into children.
  auto componentsOf = [](auto& self, const GameObject& tree) -> std::size_t {
    std::size_t n = tree.components_.size();
    for (const auto& child : tree.children_) n += self(self, *child);
    return n;
  };
  std::size_t count = 0;
  for (const Kept& kept : kept_) {
    for (const auto& tree : kept.trees) count += componentsOf(componentsOf, *tree);
  }
  return count;
}

// Compares position by position, so the same component types in another order don't fit. A type
// without a reset function can't be reused, and one mismatch at any depth refuses the whole tree.
bool CopyRecycler::Fits(const GameObject& tree, const GameObject& source) {
  if (tree.components_.size() != source.components_.size() ||
      tree.children_.size() != source.children_.size() || !tree.routines_.Alone()) {
    return false;
  }
  for (std::size_t i = 0; i < tree.components_.size(); ++i) {
    const Component& used = *tree.components_[i];
    const Component& original = *source.components_[i];
    if (used.removed_ || original.removed_ || used.type_ != original.type_ ||
        !original.type_->reset) {
      return false;
    }
  }
  for (std::size_t i = 0; i < tree.children_.size(); ++i) {
    if (!Fits(*tree.children_[i], *source.children_[i])) return false;
  }
  return true;
}

void CopyRecycler::Reset(GameObject& tree, const GameObject& source, ReferenceRemapper& map,
                         Twins& twins) {
  tree.Renew();
  tree.name_ = source.name_;
  tree.tag_ = source.tag_;
  tree.layer_ = source.layer_;
  tree.activeSelf_ = source.activeSelf_;
  tree.activeInHierarchy_ = false;
  tree.doomed_ = false;
  tree.survivesLoads_ = false;
  tree.world_ = nullptr;
  // With copyOf_ null, Keep refuses this tree until it is marked as a copy again.
  tree.copyOf_ = nullptr;
  Transform& pose = tree.transform_;
  pose.localPosition_ = source.transform_.localPosition_;
  pose.localRotation_ = source.transform_.localRotation_;
  pose.localScale_ = source.transform_.localScale_;
  map.Add(&source, &tree);
  for (std::size_t i = 0; i < tree.components_.size(); ++i) {
    Component& twin = *tree.components_[i];
    const Component& original = *source.components_[i];
    // The assignment in Component leaves owner_ and type_ alone, hence the two lines after this
    // call.
    original.type_->reset(twin, original);
    twin.owner_ = &tree;
    twin.type_ = original.type_;
    map.Add(&original, &twin);
    // Pairs are added for an object's own components first, then child by child, so twins follows
    // depth-first order.
    twins.emplace_back(&original, &twin);
  }
  for (std::size_t i = 0; i < tree.children_.size(); ++i) {
    Reset(*tree.children_[i], *source.children_[i], map, twins);
  }
}

}  // namespace meteors
