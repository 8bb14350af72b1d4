#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace meteors {

template <class T>
class TypeBuilder;
class AdOverlay;
class Text;

// A label of the rewarded-video overlay: shows `phrase` on the text of its own object, in
// the language of the video's start, with the whole seconds left of the video in place of
// a "{seconds}" slot ("Reward in 4"). Lives under an AdOverlay.
class AdVideoText : public Component {
 public:
  static constexpr std::string_view kSecondsSlot = "{seconds}";

  static void Describe(TypeBuilder<AdVideoText>& type);

  void OnCreate() override;
  void OnFrame() override;

  std::string phrase;

 private:
  void Follow();

  Ref<AdOverlay> overlay_;
  Ref<Text> text_;
  std::string translated_;
  std::size_t slot_ = std::string::npos;
  int secondsShown_ = -1;
};

}  // namespace meteors
