#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace meteors {

template <class T>
class TypeBuilder;
class Canvas;

// Stands in for a screen that is not built yet: it registers its canvas with the scene
// loader, as every screen does, and leads back to the title screen by button or back key.
class PlaceholderScreen : public Component {
 public:
  static void Describe(TypeBuilder<PlaceholderScreen>& type);

  void OnCreate() override;
  void OnFrame() override;

  void BackButton();

  Ref<Canvas> screenCanvas;
};

}  // namespace meteors
