/*
 * Keeps one set of tables, built on first use and reached through Get(): tag names, layer names, a
 * collision matrix with one bit mask per layer, and a mask for point queries. A tag or layer
 * number is an index into its name vector, so Configure, which replaces both vectors, can change
 * what a number means and resolves the code's own names again. A holder of a copied matrix
 * compares MatrixVersion() to learn that the copy is stale.
 */
#include "platform/scene/tags_and_layers.h"

#include <algorithm>
#include <array>

#include "platform/scene/project_name.h"

namespace meteors {

struct TagsAndLayers::Tables {
  std::vector<std::string> tags{"Untagged"};
  std::vector<std::string> layers{"Default"};
  std::uint32_t matrixVersion = 0;
  std::array<std::uint32_t, kMaxLayers> collisionMasks;
  std::uint32_t pointQueryMask = ~0u;
  Tables() {
    collisionMasks.fill(~0u);
    // The members are passed in directly: calling Get() from here would re-enter the
    // initialisation of its static.
    ProjectTag::Resolve(tags);
    ProjectLayer::Resolve(layers);
  }
};

TagsAndLayers::Tables& TagsAndLayers::Get() {
  static Tables tables;
  return tables;
}

void TagsAndLayers::Configure(std::vector<std::string> tags, std::vector<std::string> layers) {
  Tables& t = Get();
  // Erases every occurrence before inserting, so {"Enemy", "Untagged"} becomes {"Untagged",
  // "Enemy"} and the name stands once, at index 0.
  auto putFirst = [](std::vector<std::string>& names, const std::string& first) {
    std::erase(names, first);
    names.insert(names.begin(), first);
  };
  putFirst(tags, "Untagged");
  putFirst(layers, "Default");
  // Cut after "Default" went in, so it counts towards the limit: given sixteen other names, the
  // last one is dropped.
  if (layers.size() > kMaxLayers) layers.resize(kMaxLayers);
  t.tags = std::move(tags);
  t.layers = std::move(layers);
  ++t.matrixVersion;
  t.collisionMasks.fill(~0u);
  t.pointQueryMask = ~0u;
  ProjectTag::Resolve(t.tags);
  ProjectLayer::Resolve(t.layers);
}

std::optional<int> TagsAndLayers::FindTag(std::string_view name) {
  const auto& tags = Get().tags;
  const auto it = std::find(tags.begin(), tags.end(), name);
  if (it == tags.end()) return std::nullopt;
  return static_cast<int>(it - tags.begin());
}

std::optional<int> TagsAndLayers::FindLayer(std::string_view name) {
  const auto& layers = Get().layers;
  const auto it = std::find(layers.begin(), layers.end(), name);
  if (it == layers.end()) return std::nullopt;
  return static_cast<int>(it - layers.begin());
}

std::string_view TagsAndLayers::TagName(int tag) {
  const auto& tags = Get().tags;
  // The view points into the table, so it must not be kept across a Configure.
  return tag >= 0 && tag < static_cast<int>(tags.size()) ? std::string_view(tags[tag]) : "";
}

std::string_view TagsAndLayers::LayerName(int layer) {
  const auto& layers = Get().layers;
  return layer >= 0 && layer < static_cast<int>(layers.size()) ? std::string_view(layers[layer])
                                                               : "";
}

const std::vector<std::string>& TagsAndLayers::Tags() { return Get().tags; }
const std::vector<std::string>& TagsAndLayers::Layers() { return Get().layers; }

bool TagsAndLayers::LayersCollide(int a, int b) {
  if (a < 0 || b < 0 || a >= kMaxLayers || b >= kMaxLayers) return false;
  return (Get().collisionMasks[a] >> b) & 1u;
}

void TagsAndLayers::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || b < 0 || a >= kMaxLayers || b >= kMaxLayers) return;
  auto& masks = Get().collisionMasks;
  ++Get().matrixVersion;
  if (collide) {
    // Both halves are written to keep the matrix symmetric: for layers 2 and 5, bit 5 of masks[2]
    // and bit 2 of masks[5].
    masks[a] |= 1u << b;
    masks[b] |= 1u << a;
  } else {
    masks[a] &= ~(1u << b);
    masks[b] &= ~(1u << a);
  }
}

std::uint32_t TagsAndLayers::MatrixVersion() { return Get().matrixVersion; }

std::uint32_t TagsAndLayers::CollisionMask(int layer) {
  return layer >= 0 && layer < kMaxLayers ? Get().collisionMasks[layer] : 0;
}

std::uint32_t TagsAndLayers::PointQueryMask() { return Get().pointQueryMask; }

void TagsAndLayers::SetPointQueryMask(std::uint32_t mask) { Get().pointQueryMask = mask; }

}  // namespace meteors
