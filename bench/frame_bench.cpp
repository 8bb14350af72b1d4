#include <benchmark/benchmark.h>

#include <memory>

#include "platform/runtime/engine.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace meteors {
namespace {

constexpr int kObjects = 200;
constexpr double kFrameSeconds = 1.0 / 60;
constexpr float kFallSpeed = 1.5f;
constexpr float kSpinSpeed = 90;
constexpr float kFloor = -10;
constexpr float kCeiling = 10;

// A little of what a falling meteor does each frame: fall, spin, wrap at the floor.
class Faller : public Component {
 public:
  void OnFrame() override {
    Transform& t = GetTransform();
    const auto dt = static_cast<float>(GetClock().DeltaTime());
    Vec3 p = t.Position();
    p.y -= kFallSpeed * dt;
    if (p.y < kFloor) p.y = kCeiling;
    t.SetPosition(p);
    t.Rotate(kSpinSpeed * dt);
  }
};

// One headless frame of a scene of 200 active objects, each with a frame handler.
void FrameOfTwoHundredMovers(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < kObjects; ++i) {
    GameObject& object = engine.GetWorld().CreateObject("Mover");
    object.GetTransform().SetPosition({static_cast<float>(i % 20), static_cast<float>(i / 20), 0});
    object.AddComponent<Faller>();
  }
  engine.RunFrame(kFrameSeconds);  // the components start in the first frame
  for (auto _ : state) engine.RunFrame(kFrameSeconds);
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(FrameOfTwoHundredMovers);

}  // namespace
}  // namespace meteors
