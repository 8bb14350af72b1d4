#pragma once

#include "platform/math/vec2.h"
#include "platform/scene/component.h"

namespace meteors {

template <class T>
class TypeBuilder;

// Sizes the orthographic camera on its object from the screen height, once per run, so
// that every phone sees the same visible height in world units and only the visible
// width follows the aspect ratio. Cameras created after the first keep their own size.
class PixelPerfectCamera : public Component {
 public:
  // Shared by every instance and kept across scene loads for the whole run.
  static inline bool adjustmentComplete = false;
  // Screen pixels per world unit, after the adjustment.
  static inline float pixelToUnits = 1;
  // Screen height divided by the native height.
  static inline float scale = 1;

  // The design resolution; only y is used.
  Vec2 nativeResolution{240, 160};

  static void Describe(TypeBuilder<PixelPerfectCamera>& type);

  void OnCreate() override;
};

}  // namespace meteors
