#include <benchmark/benchmark.h>

#include <vector>

#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/runtime/engine.h"
#include "platform/scene/tags_and_layers.h"

namespace meteors {
namespace {

constexpr int kMeteors = 60;
constexpr float kHalfWidth = 3;
constexpr float kTop = 6;
constexpr float kBottom = -5;
constexpr float kMeteorScale = 0.32f;
constexpr float kThrowSpeed = 200;

// Imposes its velocity every physics step, as a meteor's movement does, and puts the
// meteor back at the top once it has left the play area, as the pool would.
class Mover : public Component {
 public:
  Vec2 velocity;
  void OnPhysicsStep() override {
    Transform& transform = GetTransform();
    const Vec3 p = transform.Position();
    if (p.y < kBottom || p.y > kTop + 1 || p.x < -kHalfWidth - 1 || p.x > kHalfWidth + 1) {
      transform.SetPosition({p.x > kHalfWidth || p.x < -kHalfWidth ? 0 : p.x, kTop, 0});
    }
    GetComponent<Rigidbody2D>()->SetVelocity(velocity);
  }
};

// A level-like scene: meteors on "Meteors" (every `throwEvery`-th one thrown at 200 units
// per second on "Thrown_Meteor"), screen bounds, a destroyer area at the bottom and a few
// star trigger areas. Meteors leave through the bottom, as they would break on the base.
class Playfield {
 public:
  explicit Playfield(int throwEvery) {
    TagsAndLayers::Configure(
        {"Untagged"}, {"Default", "Meteors", "Thrown_Meteor", "Destroyers", "Screen_Bounds"});
    TagsAndLayers::SetLayersCollide(Layer("Meteors"), Layer("Meteors"), false);
    TagsAndLayers::SetLayersCollide(Layer("Thrown_Meteor"), Layer("Screen_Bounds"), false);
    World& world = engine_.GetWorld();
    for (float side : {-1.0f, 1.0f}) {
      GameObject& bound = world.CreateObject("Bound");
      bound.SetLayer("Screen_Bounds");
      bound.GetTransform().SetPosition({side * (kHalfWidth + 0.5f), 0, 0});
      bound.AddComponent<BoxCollider2D>()->SetSize({1, 20});
    }
    GameObject& destroyer = world.CreateObject("Destroyer");
    destroyer.SetLayer("Destroyers");
    destroyer.GetTransform().SetPosition({0, kBottom, 0});
    auto& area = *destroyer.AddComponent<BoxCollider2D>();
    area.SetSize({2 * kHalfWidth, 1});
    area.SetTrigger(true);
    for (int i = 0; i < 5; ++i) {
      GameObject& star = world.CreateObject("Star");
      star.GetTransform().SetPosition({-2.0f + i, 1, 0});
      star.GetTransform().SetLocalScale({0.3f, 0.3f, 0});
      auto& circle = *star.AddComponent<CircleCollider2D>();
      circle.SetTrigger(true);
    }
    for (int i = 0; i < kMeteors; ++i) {
      GameObject& meteor = world.CreateObject("Meteor");
      const bool thrown = throwEvery > 0 && i % throwEvery == 0;
      meteor.SetLayer(thrown ? "Thrown_Meteor" : "Meteors");
      const float x = -kHalfWidth + 0.3f + (2 * kHalfWidth - 0.6f) * i / kMeteors;
      meteor.GetTransform().SetPosition({x, kTop - 0.18f * i, 0});
      meteor.GetTransform().SetLocalScale({kMeteorScale, kMeteorScale, 0});
      meteor.AddComponent<Rigidbody2D>()->SetGravityScale(0);
      meteor.AddComponent<CircleCollider2D>();
      const Vec2 velocity = thrown ? Vec2{i % 2 ? 0.3f : -0.3f, 1}.Normalized() * kThrowSpeed
                                   : Vec2{0, -1.5f - 0.02f * i};
      meteor.AddComponent<Mover>()->velocity = velocity;
    }
    engine_.RunFrame(Clock::kPhysicsStep);
  }

  void Step() { engine_.RunFrame(Clock::kPhysicsStep); }
  PhysicsWorld& Physics() { return engine_.GetPhysics(); }

 private:
  static int Layer(std::string_view name) { return *TagsAndLayers::FindLayer(name); }

  Engine engine_;
};

// One frame of exactly one physics step: the meteors' step handlers, the simulation and
// the contact delivery.
void BM_PhysicsStepFallingMeteors(benchmark::State& state) {
  Playfield field(0);
  for (auto _ : state) field.Step();
}
BENCHMARK(BM_PhysicsStepFallingMeteors);

// Some of the meteors fly at 200 units per second through the others, bouncing off them
// without breaking: sub-steps, bullets and trigger sweeps. The argument is how many.
void BM_PhysicsStepWithThrownMeteors(benchmark::State& state) {
  Playfield field(kMeteors / static_cast<int>(state.range(0)));
  for (auto _ : state) field.Step();
}
BENCHMARK(BM_PhysicsStepWithThrownMeteors)->Arg(1)->Arg(3)->Arg(10);

// The touch check of every meteor: one point query each, as in one physics step.
void BM_PointQueriesOfOneStep(benchmark::State& state) {
  Playfield field(0);
  for (auto _ : state) {
    for (int i = 0; i < kMeteors; ++i) {
      benchmark::DoNotOptimize(field.Physics().OverlapPoint({0.1f * (i % 10) - 0.5f, 0.5f}));
    }
  }
  state.SetItemsProcessed(state.iterations() * kMeteors);
}
BENCHMARK(BM_PointQueriesOfOneStep);

// The blast and black-hole query: a circle of radius 2.5 over the playfield.
void BM_CircleQuery(benchmark::State& state) {
  Playfield field(0);
  std::vector<Ref<Collider2D>> found;
  for (auto _ : state) {
    benchmark::DoNotOptimize(field.Physics().OverlapCircle({0, 2}, 2.5f, LayerMask::All(), found));
  }
}
BENCHMARK(BM_CircleQuery);

}  // namespace
}  // namespace meteors
