#pragma once

#include "platform/assets/scene_data.h"

namespace meteors {

class Engine;

// Makes a read scene the active one, between frames: every object that does not survive
// scene loads goes (its disabled and destroyed handlers run), the scene's objects come in
// and their created and enabled handlers run, level time restarts and the engine's scene
// listener hears the name.
void ActivateScene(Engine& engine, SceneData scene);

}  // namespace meteors
