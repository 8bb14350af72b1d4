#include "platform/assets/scene_data.h"

#include "platform/render/camera.h"

namespace meteors {

namespace {

// The first enabled camera on a main-camera object that will be active, in hierarchy order.
const Camera* MainCameraIn(const GameObject& object) {
  if (!object.ActiveSelf()) return nullptr;
  if (object.CompareTag(Camera::kMainTag)) {
    std::vector<Camera*> cameras;
    object.GetComponents(cameras);
    for (const Camera* camera : cameras) {
      if (camera->Enabled()) return camera;
    }
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    if (const Camera* camera = MainCameraIn(*object.Child(i))) return camera;
  }
  return nullptr;
}

}  // namespace

const Camera* SceneData::MainCamera() const {
  for (const auto& root : roots) {
    if (const Camera* camera = MainCameraIn(*root)) return camera;
  }
  return nullptr;
}

}  // namespace meteors
