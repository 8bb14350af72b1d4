#pragma once

#include <string>

#include "platform/assets/asset_folder.h"
#include "platform/render/camera.h"
#include "platform/render/offscreen_canvas.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/renderer.h"
#include "platform/scene/tags_and_layers.h"

namespace meteors::testing {

// A 200 x 100 canvas drawn by a renderer, and an engine whose screen it is, for sprites
// from SVG files written into a scratch assets folder: with AddCamera it sees 4 x 2 world
// units, 50 pixels per unit.
class SpriteStage {
 public:
  SpriteStage() : canvas(200, 100), renderer(canvas.SdlRenderer()) {
    TagsAndLayers::Configure({"Untagged", Camera::kMainTag.Name()}, {"Default"});
    engine.GetScreen().Resize(200, 100);
  }

  Camera& AddCamera() {
    GameObject& object = engine.GetWorld().CreateObject("Main Camera");
    object.SetTag(Camera::kMainTag);
    object.GetTransform().SetPosition({0, 0, -10});
    auto* camera = object.AddComponent<Camera>();
    camera->orthographicSize = 1;
    camera->backgroundColor = {0, 0, 0.5f, 1};
    return *camera;
  }

  // The picture sprites/NAME.svg, which the test has written.
  SpriteRenderer& AddSprite(const char* name, Vec3 position, int order = 0) {
    GameObject& object = engine.GetWorld().CreateObject(name);
    object.GetTransform().SetPosition(position);
    auto* sprite = object.AddComponent<SpriteRenderer>();
    sprite->sprite =
        Sprite(name, (folder.Path() / "sprites" / (std::string(name) + ".svg")).string());
    sprite->sortingOrder = order;
    return *sprite;
  }

  AssetFolder folder;
  Engine engine;
  OffscreenCanvas canvas;
  Renderer renderer;
};

}  // namespace meteors::testing
