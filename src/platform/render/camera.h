#pragma once

#include "platform/math/color.h"
#include "platform/math/vec3.h"
#include "platform/render/camera_view.h"
#include "platform/scene/component.h"
#include "platform/scene/project_name.h"

namespace meteors {

template <class T>
class TypeBuilder;
class Screen;
class World;

// An orthographic camera looking at the xy plane from its object's world position; the
// object's rotation and scale do not affect the view. It fills the whole screen.
//
// The main camera is the first enabled camera on an object tagged "MainCamera" that is
// active in the hierarchy, in search order (the active scene, then the objects that
// survive scene loads, in hierarchy order); the tag may change at run time. Other cameras
// are not drawn. A world without one has no main camera:
// Main() returns nullptr, the screen shows kNoCameraColor and no sprite, and MainView()
// (what the trace reports) is the default view on the world's screen: centred on the
// origin, orthographic size 5.
class Camera : public Component {
 public:
  static constexpr Color kNoCameraColor{0, 0, 0, 1};
  static inline const ProjectTag kMainTag{"MainCamera"};

  static void Describe(TypeBuilder<Camera>& type);

  static Camera* Main(const World& world);
  static CameraView MainView(const World& world);

  bool IsOrthographic() const { return true; }
  // The view on the screen of the camera's world.
  CameraView View() const;
  // The view on `screen`: a camera of a scene still being read is in no world yet.
  CameraView ViewOn(const Screen& screen) const;

  Vec3 ViewportToWorldPoint(Vec3 viewport) const { return View().ViewportToWorldPoint(viewport); }
  Vec3 WorldToViewportPoint(Vec3 world) const { return View().WorldToViewportPoint(world); }
  Vec3 ScreenToWorldPoint(Vec3 screen) const { return View().ScreenToWorldPoint(screen); }
  Vec3 WorldToScreenPoint(Vec3 world) const { return View().WorldToScreenPoint(world); }

  void OnEnable() override;
  void OnDisable() override;

  // Half the visible height, in world units.
  float orthographicSize = CameraView::kDefaultOrthographicSize;
  // What the screen shows where no sprite is drawn.
  Color backgroundColor{0, 0, 0, 1};
};

}  // namespace meteors
