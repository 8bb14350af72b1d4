#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace meteors {

// The project's tag and layer names. Objects keep small numbers; names are looked up here,
// and the code's own names (ProjectTag, ProjectLayer) are resolved against them.
// Tag 0 is "Untagged" and layer 0 is "Default" in every project.
class TagsAndLayers {
 public:
  // The physics world carries the matrix in Box2D's 16-bit collision filters.
  static constexpr int kMaxLayers = 16;

  // Replaces the tables; "Untagged" and "Default" are added first when missing. Every
  // ProjectTag and ProjectLayer is resolved again.
  static void Configure(std::vector<std::string> tags, std::vector<std::string> layers);

  static std::optional<int> FindTag(std::string_view name);
  static std::optional<int> FindLayer(std::string_view name);
  static std::string_view TagName(int tag);
  static std::string_view LayerName(int layer);
  static const std::vector<std::string>& Tags();
  static const std::vector<std::string>& Layers();

  // Which layers collide with which; by default every pair does.
  static bool LayersCollide(int a, int b);
  static void SetLayersCollide(int a, int b, bool collide);
  // Changes whenever the matrix does, so that a copy of it knows it is out of date.
  static std::uint32_t MatrixVersion();
  static std::uint32_t CollisionMask(int layer);

  // The layers a point query searches when its caller names none; by default all of them.
  static std::uint32_t PointQueryMask();
  static void SetPointQueryMask(std::uint32_t mask);

 private:
  struct Tables;
  static Tables& Get();
};

}  // namespace meteors
