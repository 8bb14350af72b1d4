#pragma once

#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace meteors {

// Box2D starts contacts from the pairs its broad phase finds: every shape that moved
// searches the tree of all shapes for those its box overlaps, and every pair found goes
// to the world's contact filter. Falling meteors overlap each other but never meet, and
// that search grew with the square of their number. This search does the broad phase's
// work in its place in every world (layer_pair_search.cpp says how) and offers the same
// new pairs in the same order, except that a search by layers, as a LayerContactFilter's
// world has, offers only the pairs whose category and mask bits meet, and passes over the
// subtrees none of whose shapes' bits meet the moving shape's.
class LayerPairSearch {
 public:
  explicit LayerPairSearch(bool byLayers) : byLayers_(byLayers) {}

  // Room for a world of that many shapes, so that searching it allocates nothing.
  void KeepRoom(std::size_t shapes);
  // Takes note of the bits of the fixture's shape, as it is made or given other bits: the
  // search reads every shape's bits from its own list, side by side, rather than through
  // the tree's leaves and their fixtures, which lie anywhere in memory. A search by layers
  // must be told of every shape of its world. The fixture's body must be enabled, and its
  // shape have one child (a circle or a box), so that it has one leaf in the tree.
  void NoteShape(const b2Fixture& fixture);
  // A new search of the `moved` shapes of a broad phase of `shapes`, whose pairs go to
  // `contacts`.
  void Begin(b2ContactManager& contacts, std::int32_t moved, std::int32_t shapes);
  // The moved shape (the tree's leaf) whose pairs the next query of the tree finds.
  void SetProxy(std::int32_t proxy) { proxy_ = proxy; }
  // Offers the pairs of the proxy with the leaves that `box` overlaps, as Box2D's own
  // query does: a pair of two moved shapes is offered once, by the later one.
  void Search(const b2TreeNode* nodes, std::int32_t capacity, std::int32_t root, const b2AABB& box);

 private:
  void FindReach(const b2TreeNode* nodes, std::int32_t capacity);

  const bool byLayers_;
  b2ContactManager* contacts_ = nullptr;
  std::int32_t proxy_ = b2_nullNode;
  // Whether this search passes over subtrees: when few shapes moved, finding which layers
  // each subtree holds would cost more than it saves.
  bool passesOver_ = false;
  bool reachFound_ = false;
  // Per tree node: the categories of the shapes below it, and their masks shifted left by
  // 16; found once per search, before its first query.
  std::vector<std::uint32_t> reach_;
  // The same for each leaf, by the leaf's node: its shape's own bits, as noted.
  std::vector<std::uint32_t> leafBits_;
};

}  // namespace meteors
