#pragma once

#include <string>
#include <string_view>

#include "core/game_names.h"
#include "meteors/meteor_data.h"
#include "meteors/meteor_movement_controller.h"
#include "meteors/meteor_play_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/world.h"
#include "tutorial/tutorial_meteor_collider.h"
#include "tutorial/tutorial_trigger.h"

namespace meteors::testing {

// Tutorial meteors from the game's own templates, placed straight into a level-like world
// (the project's layers, a camera, the AudioManager), with the runner's two events
// counted as they fire.
class TutorialWorld : public MeteorPlayWorld {
 public:
  TutorialWorld() {
    TutorialTrigger::NextScenario.Add(this, [this] { ++passes; });
    TutorialTrigger::RestartScenario.Add(this, [this] { ++restarts; });
  }
  ~TutorialWorld() {
    TutorialTrigger::NextScenario.Remove(this);
    TutorialTrigger::RestartScenario.Remove(this);
  }

  // A still meteor of the scenario, past its first frame.
  GameObject& Place(std::string_view scenario, Vec2 at, Level level = Level::Small,
                    bool isSolid = false, std::string_view kind = "TutorialMeteor") {
    GameObject& object =
        engine.GetWorld().Instantiate(library.GetTemplate(kind), Vec3{at.x, at.y, 0});
    auto& data = *object.GetComponent<MeteorData>();
    data.meteorLevel = level;
    data.meteorSpeed = 0;
    data.isSolidMeteor = isSolid;
    object.GetComponent<TutorialMeteorCollider>()->tutorialScenarioName = scenario;
    RunFrame();
    return object;
  }

  // The meteor flies as thrown, straight at `velocity`.
  void Throw(GameObject& meteor, Vec2 velocity) {
    meteor.GetComponent<MeteorMovementController>()->SetEnabled(false);
    meteor.SetLayer(GameLayers::kThrownMeteor);
    meteor.GetComponent<Rigidbody2D>()->SetVelocity(velocity);
  }

  // Frames until the meteor is hidden (broken or gone), for at most a second.
  void RunUntilHidden(const GameObject& meteor) {
    const double start = GameTime();
    while (meteor.ActiveInHierarchy() && GameTime() - start < 1) RunFrame();
    ASSERT_FALSE(meteor.ActiveInHierarchy());
  }

  double GameTime() { return engine.GetClock().GameTime(); }
  void RunGameSeconds(double seconds) {
    const double end = GameTime() + seconds;
    while (GameTime() < end - 1e-9) RunFrame();
  }

  int passes = 0;
  int restarts = 0;
};

}  // namespace meteors::testing
