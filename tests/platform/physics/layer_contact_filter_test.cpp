/*
 * Checks that the layer matrix in project.json ends up both in Box2D's filter bits and in the
 * contacts that bodies really make. The JSON is parsed directly into one case per pair of layers,
 * and each case runs through two tests: one compares category and mask bits, the other steps two
 * overlapping circles and reads the logged events. A last test covers layer numbers outside the
 * valid range.
 */
#include "platform/physics/layer_contact_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/assets/asset_library.h"
#include "platform/physics/physics_test.h"
#include "support/case_name.h"

namespace meteors::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct LayerPair {
  std::string name;
  std::string a;
  std::string b;
  bool meet;  // as project.json's "collisions" say, read here apart from the game's loading
};

std::vector<LayerPair> ProjectLayerPairs() {
  const nlohmann::json project = nlohmann::json::parse(
      std::ifstream(std::filesystem::path(METEORS_ASSETS_DIR) / "project.json"));
  const std::vector<std::string> layers = project["layers"];
  const nlohmann::json& apart = project["collisions"];
  const auto ignores = [&](const std::string& layer, const std::string& other) {
    // Indexing a const json object with a missing key is undefined, so a layer without an entry is
    // answered here as ignoring nothing.
    if (!apart.contains(layer)) return false;
    const std::vector<std::string> ignored = apart[layer];
    return std::find(ignored.begin(), ignored.end(), other) != ignored.end();
  };
  std::vector<LayerPair> pairs;
  for (std::size_t i = 0; i < layers.size(); ++i) {
    // Starting at i pairs a layer with itself too and lists no pair twice: three layers give 3 + 2
    // + 1 = 6 cases.
    for (std::size_t j = i; j < layers.size(); ++j) {
      const std::string& a = layers[i];
      const std::string& b = layers[j];
      // One side's list is enough to keep a pair apart, so an entry need not be repeated under the
      // other layer.
      pairs.push_back({a + "_" + b, a, b, !ignores(a, b) && !ignores(b, a)});
    }
  }
  return pairs;
}

// Loads the project's layers and matrix over the fixture's own.
class LayerPairTest : public PhysicsTest, public ::testing::WithParamInterface<LayerPair> {
 protected:
  AssetLibrary library_{METEORS_ASSETS_DIR};
};

TEST_P(LayerPairTest, TheFixturesBitsCarryTheProjectsMatrix) {
  const b2Filter a = LayerContactFilter::FilterFor(Layer(GetParam().a));
  const b2Filter b = LayerContactFilter::FilterFor(Layer(GetParam().b));

  EXPECT_EQ((a.categoryBits & b.maskBits) != 0, GetParam().meet);
  EXPECT_EQ((b.categoryBits & a.maskBits) != 0, GetParam().meet);
}

TEST_P(LayerPairTest, TwoOverlappingShapesMeetAsTheMatrixSays) {
  GameObject& first = Spawn("First", {0, 0});
  first.SetLayer(GetParam().a);
  Body(first, 0);
  Circle(first, 0.5f);
  Probe(first, "first");
  // Centres 0.6 apart with radii of 0.5 overlap by 0.4, so the layers alone decide whether a
  // contact begins.
  GameObject& second = Spawn("Second", {0.6f, 0});
  second.SetLayer(GetParam().b);
  Body(second, 0);
  Circle(second, 0.5f);

  Steps(3);

  if (GetParam().meet) {
    EXPECT_THAT(Take(), ElementsAre("first.contact(Second)"));
  } else {
    EXPECT_THAT(Take(), IsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Project, LayerPairTest, ::testing::ValuesIn(ProjectLayerPairs()),
                         CaseName());

TEST(LayerContactFilterTest, ALayerNumberOutOfRangeMeetsNothing) {
  for (const int layer : {-1, TagsAndLayers::kMaxLayers}) {
    const b2Filter filter = LayerContactFilter::FilterFor(layer);
    EXPECT_EQ(filter.categoryBits, 0) << layer;
    EXPECT_EQ(filter.maskBits, 0) << layer;
  }
}

}  // namespace
}  // namespace meteors::testing
