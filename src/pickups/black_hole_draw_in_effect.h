#pragma once

#include "pickups/black_hole_controller.h"
#include "platform/math/vec3.h"
#include "platform/scene/component.h"
#include "platform/scene/list_with_room.h"
#include "platform/scene/ref.h"

namespace meteors {

template <class T>
class TypeBuilder;

// Shows the pull: the picture of every object the black hole holds (its first child)
// shrinks as the object nears the centre, and gets its own size back once the object is
// out of reach or the black hole is off. Only pictures change, so physics never does.
class BlackHoleDrawInEffect : public Component {
 public:
  // The pictures' scale factor at the centre; 1 at the rim.
  float smallestScale = 0.35f;

  // On this object, found before the first frame.
  Ref<BlackHoleController> blackHole;

  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<BlackHoleDrawInEffect>& type);

 private:
  struct ShrunkPicture {
    Ref<GameObject> picture;
    Vec3 ownScale;
    bool held = false;
  };

  ShrunkPicture& Entry(GameObject& picture);
  void RestoreReleased();

  // Room for a crowded screen.
  ListWithRoom<ShrunkPicture, 64> shrunk_;
};

}  // namespace meteors
