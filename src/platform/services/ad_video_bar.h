#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace meteors {

class AdOverlay;
class Slider;
template <class T>
class TypeBuilder;

// The bar of the rewarded-video overlay: the slider of its own object goes from 0 to 1 as
// the video plays. Lives under an AdOverlay.
class AdVideoBar : public Component {
 public:
  static void Describe(TypeBuilder<AdVideoBar>& type);
  void OnCreate() override;
  void OnFrame() override;

 private:
  void Follow();

  Ref<AdOverlay> overlay_;
  Ref<Slider> slider_;
};

}  // namespace meteors
