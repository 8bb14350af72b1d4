/*
 * The engine hears the new scene's name after the old scene is replaced and before the new objects
 * arrive.
 */
#include "platform/runtime/scene_activation.h"

#include "platform/runtime/engine.h"

namespace meteors {

void ActivateScene(Engine& engine, SceneData scene) {
  World& world = engine.GetWorld();
  world.ReplaceActiveScene(scene.name);
  engine.SceneActivated(scene.name);
  world.AdoptAll(std::move(scene.roots));
}

}  // namespace meteors
