#pragma once

#include <deque>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/scene_data.h"
#include "platform/data/json_document.h"
#include "platform/render/texture_cache.h"
#include "platform/runtime/async_operation.h"

namespace meteors {

class AssetLibrary;
class Engine;

// Loads scenes by name in the background and makes each the active one in its turn,
// replacing every loaded scene but the objects that survive scene loads. The engine owns
// one and moves it on once a frame (Advance, after the frame's service events and before
// its clock and its input).
//
// A load takes the frame it is asked for in and three more, whatever the time scale and
// however fast the machine, so that a seeded run replays frame for frame:
//   frame F, the request: a worker thread starts reading and parsing the scene's file.
//     Progress 0.
//   start of F+1: the main thread takes the parsed file (waiting for the worker if it is
//     still at it) and builds the scene's objects, detached and inert; the worker starts
//     rasterizing the pictures of the scene's active sprites, at the size its main camera
//     will show them (copies made later are rasterized when first drawn). Progress 0.45.
//   start of F+2: the pictures become textures. Progress 0.9: the data is in.
//   start of F+3: activation, as ActivateScene: every object that does not survive scene
//     loads goes (disabled and destroyed handlers run), level time restarts at 0, and the
//     new objects come in with their created and enabled handlers. Done, progress 1.
// Until activation the old scene runs whole frames (physics, handlers, routines, drawing).
// Each step runs before the frame's clock moves and its input is read, so the new scene's
// first frame is wholly its own, starts included, and level time in it reads that frame's
// time, as it does for the scene opened at start-up.
//
// The worker only reads files and rasterizes pictures: it makes no scene object,
// component or routine, whose lifetime table belongs to the main thread. Templates and
// data assets a scene names are read (or found in the cache) when its objects are built.
//
// A load asked for while another is under way waits its turn and starts its steps in the
// frame after the one before it became active (its file is read meanwhile): the scene
// asked for last ends up active, and every handle turns done once its own scene has been
// active.
//
// A load may be asked for from anywhere on the main thread: a click handler, a routine of
// a survive-loads object (which goes on running across the change), at time scale 0.
// LoadSceneAsync never throws, since routines call it. A scene missing from the project's
// scene list or from the scenes folder, and bad data, throw DataError out of the next
// Advance that reaches that load, on the main thread; that load is dropped and its handle
// never turns done. The time scale is never touched.
class SceneLoader {
 public:
  explicit SceneLoader(Engine& engine);
  ~SceneLoader();
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  // The assets scenes are read from; needed before the first load is asked for.
  void SetAssets(AssetLibrary* assets) { assets_ = assets; }
  // The cache that draws the screen, which gets a loading scene's pictures before its
  // first frame; without one (headless) pictures are rasterized when first drawn. Clear it
  // before the cache goes.
  void SetTextureCache(TextureCache* cache) { textures_ = cache; }

  AsyncOperation LoadSceneAsync(std::string name);
  bool IsLoading() const { return !loads_.empty(); }

  // One step of the load under way; the engine calls it once in every frame.
  void Advance();

 private:
  enum class Step { Building, Decoding, Activating };

  struct Load {
    AsyncOperation operation;
    Step step = Step::Building;
    std::future<JsonDocument> file;
    std::optional<SceneData> scene;
    std::future<std::vector<TextureCache::Picture>> pictures;
  };

  void Build(Load& load);
  std::vector<TextureCache::PictureRequest> PicturesOf(const SceneData& scene) const;

  Engine& engine_;
  AssetLibrary* assets_ = nullptr;
  TextureCache* textures_ = nullptr;
  // The front load is under way; the others wait their turn.
  std::deque<Load> loads_;
};

}  // namespace meteors
