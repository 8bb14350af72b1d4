#include "platform/render/camera.h"

#include <algorithm>
#include <vector>

#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/render/screen.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"

namespace meteors {

namespace {

const TypeRegistration<Camera> registration;

// Cameras whose enabled handler ran, so that finding the main camera (done for every
// touch in every physics step) does not walk the scene when there is only one candidate.
std::vector<Ref<Camera>>& EnabledCameras() {
  static std::vector<Ref<Camera>> cameras;
  return cameras;
}

}  // namespace

void Camera::Describe(TypeBuilder<Camera>& type) {
  type.Field<&Camera::orthographicSize>("orthographicSize")
      .Within(DataLimits::kSmallestDivisor, DataLimits::kWorldExtent)
      .Field<&Camera::backgroundColor>("backgroundColor");
}

void Camera::OnEnable() { EnabledCameras().push_back(this); }

void Camera::OnDisable() {
  auto& cameras = EnabledCameras();
  std::erase_if(cameras, [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
}

namespace {

bool IsMainIn(const Camera& camera, const World& world) {
  return camera.IsActiveAndEnabled() && camera.Object().CompareTag(Camera::kMainTag) &&
         camera.Object().GetWorld() == &world;
}

}  // namespace

// Asked several times a frame: it allocates nothing.
Camera* Camera::Main(const World& world) {
  Camera* only = nullptr;
  int count = 0;
  for (const Ref<Camera>& ref : EnabledCameras()) {
    Camera* camera = ref.Get();
    if (camera && IsMainIn(*camera, world)) {
      only = camera;
      ++count;
    }
  }
  if (count <= 1) return only;
  // Several: the first in search order.
  Camera* first = nullptr;
  world.ForEachActiveObject([&](GameObject& object) {
    if (first) return;
    for (const auto& component : object.Components()) {
      auto* camera = dynamic_cast<Camera*>(component.get());
      if (camera && IsMainIn(*camera, world)) {
        first = camera;
        return;
      }
    }
  });
  return first;
}

CameraView Camera::MainView(const World& world) {
  if (const Camera* camera = Main(world)) return camera->View();
  const Screen& screen = world.GetFacilities().GetScreen();
  CameraView view;
  view.screenWidth = screen.PixelWidth();
  view.screenHeight = screen.PixelHeight();
  return view;
}

CameraView Camera::View() const { return ViewOn(GetScreen()); }

CameraView Camera::ViewOn(const Screen& screen) const {
  CameraView view;
  view.position = GetTransform().Position();
  view.orthographicSize = orthographicSize;
  view.screenWidth = screen.PixelWidth();
  view.screenHeight = screen.PixelHeight();
  return view;
}

}  // namespace meteors
