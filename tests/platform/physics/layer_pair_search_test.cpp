#include "platform/physics/layer_pair_search.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <type_traits>

#include "platform/physics/layer_contact_filter.h"
#include "platform/physics/physics_body.h"
#include "platform/scene/game_object.h"
#include "support/case_name.h"

namespace meteors {
namespace {

constexpr float kStep = 1.0f / 60;
constexpr std::uint16_t kFalling = 1 << 1;
constexpr std::uint16_t kThrown = 1 << 2;
constexpr std::uint16_t kEveryLayer = 0xFFFF;

// Counts the pairs Box2D asks about, deciding as the filter it stands for does.
template <class Filter>
class CountingFilter : public Filter {
 public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    ++asked;
    return Filter::ShouldCollide(a, b);
  }
  int asked = 0;
};

// A bare Box2D world without gravity whose shapes are circles at one place, each on an
// object of its own, as the physics world's records say.
template <class Filter>
class CrowdedWorld {
 public:
  CrowdedWorld() { world_.SetContactFilter(&filter); }

  b2Body& Add(b2Vec2 at, std::uint16_t category, std::uint16_t mask, bool sensor = false) {
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position = at;
    b2Body& body = *world_.CreateBody(&definition);
    PhysicsBody& record = records_.emplace_back();
    record.object = objects_.emplace_back(std::make_unique<GameObject>()).get();
    body.GetUserData().pointer = reinterpret_cast<std::uintptr_t>(&record);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.filter.categoryBits = category;
    fixture.filter.maskBits = mask;
    fixture.isSensor = sensor;
    const b2Fixture& made = *body.CreateFixture(&fixture);
    if constexpr (std::is_same_v<Filter, LayerContactFilter>) filter.PairSearch().NoteShape(made);
    return body;
  }
  void Step() { world_.Step(kStep, 8, 3); }
  int Contacts() { return world_.GetContactCount(); }

  CountingFilter<Filter> filter;

 private:
  b2World world_{b2Vec2(0, 0)};
  std::deque<PhysicsBody> records_;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

struct PairCase {
  const char* name;
  bool layerWorld;     // the world's filter is a LayerContactFilter
  std::uint16_t mask;  // of the thrown shape; the falling one's takes in every layer
  int asked;
  int contacts;
};

class PairSearchTest : public ::testing::TestWithParam<PairCase> {};

template <class Filter>
void ExpectPair(const PairCase& c) {
  CrowdedWorld<Filter> world;
  world.Add({0, 0}, kFalling, kEveryLayer);
  world.Add({0.3f, 0}, kThrown, c.mask);
  world.Step();
  EXPECT_EQ(world.filter.asked, c.asked);
  EXPECT_EQ(world.Contacts(), c.contacts);
}

TEST_P(PairSearchTest, OffersOverlappingPairsToTheFilterAsTheWorldSearches) {
  if (GetParam().layerWorld) {
    ExpectPair<LayerContactFilter>(GetParam());
  } else {
    ExpectPair<b2ContactFilter>(GetParam());
  }
}

INSTANTIATE_TEST_SUITE_P(Worlds, PairSearchTest,
                         ::testing::Values(PairCase{"LayerWorldMeeting", true, kFalling, 1, 1},
                                           PairCase{"LayerWorldKeptApart", true, kThrown, 0, 0},
                                           PairCase{"OtherWorldMeeting", false, kFalling, 1, 1},
                                           PairCase{"OtherWorldKeptApartIsAskedAsBox2dAsks", false,
                                                    kThrown, 1, 0}),
                         CaseName());

TEST(PairSearchCrowdTest, ACrowdKeptApartPairsOnlyWithTheShapeThatMeetsItWhateverMoved) {
  constexpr int kCrowd = 30;
  CrowdedWorld<LayerContactFilter> world;
  for (int i = 0; i < kCrowd; ++i) world.Add({0.01f * i, 0}, kFalling, kThrown);
  // A sensor, so that the crowd stays where it is.
  b2Body& thrown = world.Add({0.2f, 0}, kThrown, kEveryLayer, true);

  // Every new shape moved in the first step; in the later ones only the thrown one does.
  world.Step();
  EXPECT_EQ(world.filter.asked, kCrowd);
  EXPECT_EQ(world.Contacts(), kCrowd);

  thrown.SetTransform({20, 0}, 0);
  world.Step();
  EXPECT_EQ(world.Contacts(), 0);
  thrown.SetTransform({0.2f, 0}, 0);
  world.Step();
  EXPECT_EQ(world.filter.asked, 2 * kCrowd);
  EXPECT_EQ(world.Contacts(), kCrowd);
}

}  // namespace
}  // namespace meteors
