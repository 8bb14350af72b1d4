#pragma once

#include <memory>

#include "core/game_names.h"
#include "core/integer_variable.h"
#include "level/score_manager.h"
#include "pickups/black_hole_controller.h"
#include "pickups/black_hole_draw_in_effect.h"
#include "pickups/power_ups_manager.h"
#include "pickups/star_world.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/scene/tags_and_layers.h"

namespace meteors::testing {

// The level's black hole as the level scene arranges it: an active holder at the origin
// with the black hole, placed inactive, as its only child (its solid centre tagged
// "Black_Hole_Center", pulling the meteor and star layers), the power-up manager that
// switches it on, a score manager and the stars of StarWorld.
class BlackHoleWorld : public StarWorld {
 public:
  BlackHoleWorld() {
    GameObject& scoreObject = engine.GetWorld().CreateObject("ScoreManager");
    scoreObject.SetActive(false);
    scoreObject.AddComponent<ScoreManager>()->currentScore = &score;
    scoreObject.SetActive(true);
    holder = &engine.GetWorld().CreateObject("Black Hole Holder");
    blackHole = &holder->AddChild(std::make_unique<GameObject>("Black Hole"));
    blackHole->SetActive(false);
    blackHole->SetTag(GameTags::kBlackHoleCenter);
    blackHole->AddComponent<CircleCollider2D>()->SetRadius(kCentreRadius);
    controller = blackHole->AddComponent<BlackHoleController>();
    controller->layerMask =
        LayerMask().With(GameLayers::kMeteors.Id()).With(*TagsAndLayers::FindLayer("Pickups"));
    blackHole->AddComponent<BlackHoleDrawInEffect>();
    GameObject& managerObject = engine.GetWorld().CreateObject("Power Ups Manager");
    powerUps = managerObject.AddComponent<PowerUpsManager>();
    powerUps->blackHole = blackHole;
    RunFrame();
  }

  void Pickup() { powerUps->ActivatePowerUp(GameTags::kBlackHole.Id()); }
  bool On() const { return blackHole->ActiveInHierarchy(); }

  static constexpr float kCentreRadius = 0.35f;

  IntegerVariable score;
  GameObject* holder = nullptr;
  GameObject* blackHole = nullptr;
  BlackHoleController* controller = nullptr;
  PowerUpsManager* powerUps = nullptr;
};

}  // namespace meteors::testing
