#pragma once

#include "platform/math/vec2.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace meteors {

template <class T>
class TypeBuilder;
class AdOverlay;
class Image;
class RectTransform;

// Something that streaks across the rewarded-video overlay's "video" again and again as
// it plays (the meteor under the title): every loopSeconds of the video its element goes
// from `from` to `to` (anchored positions), fading its image in and out at the ends of
// the streak so the loop never jumps (a loopSeconds of 0 or less keeps it hidden at
// `from`). Lives under an AdOverlay.
class AdVideoStreak : public Component {
 public:
  static void Describe(TypeBuilder<AdVideoStreak>& type);

  void OnCreate() override;
  void OnFrame() override;

  Vec2 from;
  Vec2 to;
  float loopSeconds = 1;

 private:
  void Follow();

  Ref<AdOverlay> overlay_;
  Ref<RectTransform> rect_;
  Ref<Image> image_;
};

}  // namespace meteors
