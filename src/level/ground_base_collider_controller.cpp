/*
 * Stretches the ground base's box to the screen width once at the start, then answers contacts.
 * OnContactBegin lets through the two meteor layers, spawns the explosion and asks the game
 * manager for the loss unless the level is already over. That flag belongs to the game manager, so
 * this component keeps no state of its own.
 */
#include "level/ground_base_collider_controller.h"

#include "core/game_names.h"
#include "level/game_manager.h"
#include "platform/data/type_builder.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"

namespace meteors {

namespace {

const TypeRegistration<GroundBaseColliderController> registration;

constexpr float kNoRotation = 0;

}  // namespace

void GroundBaseColliderController::Describe(TypeBuilder<GroundBaseColliderController>& type) {
  // Its scene must hold a GameManager: one made on demand has no menus to show the loss.
  type.Field<&GroundBaseColliderController::explosion>("explosion").Required();
  // ResizeColliderToScreenWidth dereferences both the box and the main camera without testing
  // them.
  type.Requires<BoxCollider2D>().NeedsMainCamera();
}

void GroundBaseColliderController::OnStart() { ResizeColliderToScreenWidth(); }

void GroundBaseColliderController::ResizeColliderToScreenWidth() {
  const Camera& camera = *Camera::Main(GetWorld());
  const Vec3 bottomRight = camera.ViewportToWorldPoint({1, 0, 0});
  const Vec3 bottomLeft = camera.ViewportToWorldPoint({0, 0, 0});
  const float screenWidth = (bottomRight.XY() - bottomLeft.XY()).Length();
  auto& box = *GetComponent<BoxCollider2D>();
  // The box size is in local units, so the world width is divided by the x scale: a width of 10 at
  // scale 2 gives a size of 5. The height is kept.
  box.SetSize({screenWidth / GetTransform().LocalScale().x, box.Size().y});
}

void GroundBaseColliderController::OnContactBegin(const Contact& contact) {
  const GameObject& other = contact.other;
  if (!other.CompareLayer(GameLayers::kMeteors) && !other.CompareLayer(GameLayers::kThrownMeteor)) {
    return;
  }
  ExplodeBase(contact.other);
  GameManager& gameManager = GameManager::Instance(GetWorld());
  if (!gameManager.IsGameOver()) gameManager.SetLoseData();
}

void GroundBaseColliderController::ExplodeBase(const GameObject& meteor) {
  const Vec3 struck = meteor.GetTransform().Position();
  // Only the meteor's x and y count: struck at y = -4, the explosion appears at y = -2 and z = 0.
  Object().GetWorld()->Instantiate(
      *explosion, Vec3{struck.x, struck.y + kExplosionHeightAboveMeteor, 0}, kNoRotation);
}

}  // namespace meteors
