#include "platform/runtime/scene_loader.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "platform/assets/asset_library.h"
#include "platform/data/data_error.h"
#include "platform/data/spelling_hint.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_quad.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/svg_picture_size.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/scene_activation.h"

namespace meteors {

namespace {

// Progress once the scene's file is read and its objects built; the pictures are the
// rest of the data.
constexpr float kFileRead = AsyncOperation::kDataLoaded / 2;

// Runs on the worker: reads only what the library holds unchanged since it was made.
JsonDocument ReadListedScene(const AssetLibrary& assets, const std::string& name) {
  const std::vector<std::string>& scenes = assets.Project().scenes;
  if (std::find(scenes.begin(), scenes.end(), name) == scenes.end()) {
    const std::string closest = ClosestName(name, scenes);
    throw DataError(assets.ProjectFile() + ": scenes: no scene '" + name + "' to load" +
                    (closest.empty() ? "" : "; did you mean '" + closest + "'?") +
                    " (the scenes are " + JoinNames(scenes) + ")");
  }
  return assets.ReadSceneFile(name);
}

// Calls `visit` on every object of a detached tree that will be active once the tree is
// in the world, in hierarchy order.
template <class F>
void ForEachActive(const GameObject& object, F&& visit) {
  if (!object.ActiveSelf()) return;
  visit(object);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) ForEachActive(*object.Child(i), visit);
}

// What the new scene's main camera will see on the screen; the default view when it has
// none.
CameraView ViewOf(const SceneData& scene, const Screen& screen) {
  if (const Camera* main = scene.MainCamera()) return main->ViewOn(screen);
  CameraView view;
  view.screenWidth = screen.PixelWidth();
  view.screenHeight = screen.PixelHeight();
  return view;
}

}  // namespace

SceneLoader::SceneLoader(Engine& engine) : engine_(engine) {}

// The futures wait for their workers as they go.
SceneLoader::~SceneLoader() = default;

AsyncOperation SceneLoader::LoadSceneAsync(std::string name) {
  auto state = std::make_shared<AsyncOperation::State>();
  state->sceneName = name;
  Load& load = loads_.emplace_back();
  load.operation = AsyncOperation(std::move(state));
  if (const AssetLibrary* assets = assets_) {
    load.file = std::async(std::launch::async, [assets, name = std::move(name)] {
      return ReadListedScene(*assets, name);
    });
  }
  return load.operation;
}

void SceneLoader::Advance() {
  if (loads_.empty()) return;
  Load& load = loads_.front();
  AsyncOperation::State& state = *load.operation.state_;
  switch (load.step) {
    case Step::Building:
      try {
        Build(load);
      } catch (...) {
        loads_.pop_front();
        throw;
      }
      state.progress = kFileRead;
      load.step = Step::Decoding;
      break;
    case Step::Decoding:
      if (load.pictures.valid()) {
        std::vector<TextureCache::Picture> pictures = load.pictures.get();
        if (textures_) textures_->Add(std::move(pictures));
      }
      state.progress = AsyncOperation::kDataLoaded;
      load.step = Step::Activating;
      break;
    case Step::Activating: {
      // Out of the queue first: the new scene's created handlers may ask for another load.
      Load done = std::move(load);
      loads_.pop_front();
      ActivateScene(engine_, std::move(*done.scene));
      state.progress = 1;
      state.done = true;
      break;
    }
  }
}

void SceneLoader::Build(Load& load) {
  if (!assets_ || !load.file.valid()) {
    throw std::logic_error("the scene loader was asked for '" + load.operation.SceneName() +
                           "' before it was given the assets");
  }
  const JsonDocument file = load.file.get();
  load.scene = assets_->BuildScene(load.operation.SceneName(), file);
  if (!textures_) return;
  std::vector<TextureCache::PictureRequest> requests = PicturesOf(*load.scene);
  if (requests.empty()) return;
  load.pictures = std::async(std::launch::async,
                             [requests = std::move(requests), largest = textures_->LargestBucket(),
                              rasterizer = textures_->Rasterizer()] {
                               return TextureCache::Decode(requests, largest, rasterizer);
                             });
}

std::vector<TextureCache::PictureRequest> SceneLoader::PicturesOf(const SceneData& scene) const {
  const CameraView view = ViewOf(scene, engine_.GetScreen());
  std::vector<TextureCache::PictureRequest> requests;
  std::vector<SpriteRenderer*> renderers;
  for (const auto& root : scene.roots) {
    ForEachActive(*root, [&](const GameObject& object) {
      renderers.clear();
      object.GetComponents(renderers);
      for (const SpriteRenderer* renderer : renderers) {
        if (!renderer->Enabled() || renderer->sprite.IsEmpty() || renderer->pixelsPerUnit <= 0) {
          continue;
        }
        // The quad of a one-pixel picture is the scale from picture pixels to the screen,
        // but for a picture grown to cover the view, whose growth follows its own size.
        const std::optional<Vec2> picture =
            renderer->coverView ? SvgPictureSize::Read(renderer->sprite.File()) : Vec2{1, 1};
        if (!picture) continue;
        const Vec2 size = SpriteQuad::Place(*renderer, *picture, view).size;
        const Vec2 scale{size.x / picture->x, size.y / picture->y};
        if (textures_->Lacks(renderer->sprite, scale)) {
          requests.push_back({renderer->sprite.File(), scale});
        }
      }
    });
  }
  return requests;
}

}  // namespace meteors
