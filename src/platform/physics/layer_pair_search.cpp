#include "platform/physics/layer_pair_search.h"

#include <box2d/b2_growable_stack.h>

#include <algorithm>
#include <cassert>

#include "platform/physics/layer_contact_filter.h"

namespace meteors {

namespace {

constexpr int kMaskShift = 16;
// Box2D's tree has about two nodes per shape, and doubles its room when full.
constexpr std::size_t kNodesPerShape = 4;
constexpr std::size_t kFirstNodes = 16;
// Finding the shapes' layers under every node of the tree costs about as much as
// searching this many shapes' overlaps without them.
constexpr std::int32_t kShapesPerReach = 16;
// Deeper than any tree of a few million shapes gets, so searches keep to the call's stack.
constexpr int kStackRoom = 256;

// A shape's category, and its mask shifted left by 16.
std::uint32_t BitsOf(const b2Filter& filter) {
  return filter.categoryBits | std::uint32_t{filter.maskBits} << kMaskShift;
}

// What the leaf's fixture has now, to check what was noted.
[[maybe_unused]] std::uint32_t BitsOf(const b2TreeNode& leaf) {
  return BitsOf(static_cast<const b2FixtureProxy*>(leaf.userData)->fixture->GetFilterData());
}

// Whether a subtree whose shapes have the categories and masks `reach` may hold a shape
// that meets `own`: one of its categories is in own's mask, own's category in one of its
// masks. For a single shape, whether the two meet.
bool MayMeet(std::uint32_t reach, std::uint32_t own) {
  return (reach & (own >> kMaskShift)) != 0 && ((reach >> kMaskShift) & own) != 0;
}

}  // namespace

void LayerPairSearch::KeepRoom(std::size_t shapes) {
  reach_.reserve(kNodesPerShape * shapes + kFirstNodes);
  leafBits_.reserve(kNodesPerShape * shapes + kFirstNodes);
}

void LayerPairSearch::NoteShape(const b2Fixture& fixture) {
  // The fixture's proxies are not public, but GetAABB gives the first one's first member.
  const auto& proxy = reinterpret_cast<const b2FixtureProxy&>(fixture.GetAABB(0));
  const auto leaf = static_cast<std::size_t>(proxy.proxyId);
  if (leaf >= leafBits_.size()) leafBits_.resize(leaf + 1);
  leafBits_[leaf] = BitsOf(fixture.GetFilterData());
}

void LayerPairSearch::Begin(b2ContactManager& contacts, std::int32_t moved, std::int32_t shapes) {
  contacts_ = &contacts;
  passesOver_ = byLayers_ && moved * kShapesPerReach >= shapes;
  reachFound_ = false;
}

void LayerPairSearch::FindReach(const b2TreeNode* nodes, std::int32_t capacity) {
  reach_.assign(static_cast<std::size_t>(capacity), 0);
  for (std::int32_t leaf = 0; leaf < capacity; ++leaf) {
    if (nodes[leaf].height != 0) continue;  // a branch, or a free node (-1)
    const std::uint32_t bits = leafBits_[static_cast<std::size_t>(leaf)];
    assert(bits == BitsOf(nodes[leaf]) && "a shape the search was not told of");
    // An ancestor that holds the bits already has them up to the root.
    for (std::int32_t node = leaf; node != b2_nullNode; node = nodes[node].parent) {
      std::uint32_t& reach = reach_[static_cast<std::size_t>(node)];
      if ((reach | bits) == reach) break;
      reach |= bits;
    }
  }
  reachFound_ = true;
}

void LayerPairSearch::Search(const b2TreeNode* nodes, std::int32_t capacity, std::int32_t root,
                             const b2AABB& box) {
  if (passesOver_ && !reachFound_) FindReach(nodes, capacity);
  const std::uint32_t own = byLayers_ ? leafBits_[static_cast<std::size_t>(proxy_)] : 0;
  b2GrowableStack<std::int32_t, kStackRoom> stack;
  stack.Push(root);
  while (stack.GetCount() > 0) {
    const std::int32_t id = stack.Pop();
    if (id == b2_nullNode) continue;
    const b2TreeNode& node = nodes[id];
    if (!b2TestOverlap(node.aabb, box)) continue;
    if (passesOver_ && !MayMeet(reach_[static_cast<std::size_t>(id)], own)) continue;
    if (!node.IsLeaf()) {
      // The second child is searched first, as Box2D does, so that pairs come in its order.
      stack.Push(node.child1);
      stack.Push(node.child2);
      continue;
    }
    if (id == proxy_ || (node.moved && id > proxy_)) continue;
    if (byLayers_ && !passesOver_ && !MayMeet(leafBits_[static_cast<std::size_t>(id)], own)) {
      continue;
    }
    const b2TreeNode& first = nodes[std::min(id, proxy_)];
    const b2TreeNode& second = nodes[std::max(id, proxy_)];
    contacts_->AddPair(first.userData, second.userData);
  }
}

}  // namespace meteors

// The search's own query, which reads the tree's nodes.
template <>
void b2DynamicTree::Query<meteors::LayerPairSearch>(meteors::LayerPairSearch* search,
                                                    const b2AABB& box) const {
  search->Search(m_nodes, m_nodeCapacity, m_root, box);
}

// Box2D's contact manager calls its broad phase's pair search through the library's
// procedure linkage table, so the program's definition takes the place of the library's,
// as box2d_step_timer.cpp's do; bench/README.md (meteor_crowd_bench) says where that holds.
template <>
void b2BroadPhase::UpdatePairs<b2ContactManager>(b2ContactManager* contacts) {
  meteors::LayerPairSearch plain(false);
  auto* layers = dynamic_cast<meteors::LayerContactFilter*>(contacts->m_contactFilter);
  meteors::LayerPairSearch& search = layers ? layers->PairSearch() : plain;
  search.Begin(*contacts, m_moveCount, m_proxyCount);
  for (int32 i = 0; i < m_moveCount; ++i) {
    const int32 proxy = m_moveBuffer[i];
    if (proxy == e_nullProxy) continue;
    search.SetProxy(proxy);
    m_tree.Query(&search, m_tree.GetFatAABB(proxy));
  }
  for (int32 i = 0; i < m_moveCount; ++i) {
    if (m_moveBuffer[i] != e_nullProxy) m_tree.ClearMoved(m_moveBuffer[i]);
  }
  m_moveCount = 0;
}
