#pragma once

#include <filesystem>
#include <memory>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace meteors {

class AdService;
class Button;
class Image;
class Localization;
class RectTransform;
class Text;
class World;

// The screen of our own rewarded videos: while the ad service shows one, a canvas over
// everything else with a dark backdrop, a "video" (the game's title over a night sky
// with a meteor falling again and again), a bar and a countdown to the reward, and a
// close control whose tap is the service's CloseVideo (a skip before the countdown's end).
// The overlay is that canvas's root object; nothing of it exists between videos.
//
// Decisions kept here:
//  - It is built, in the current language, inside the ShowRewardedVideo call that starts
//    the video, so it is drawn and takes touches from that very frame. It destroys itself
//    in the first frame handler that finds the video over: the service ends a video in
//    its Pump or in our close click, both before the frame handlers, so the frame that
//    ends a video draws no overlay. A video started while an old overlay still stands
//    replaces it.
//  - It lies over every other canvas (kSortingOrder), and its backdrop takes every touch
//    that begins while it shows: neither the game nor a button underneath sees it.
//  - Everything it shows follows the service's SecondsLeft, which runs on unscaled time:
//    it plays the same at time scale 0 (the paused level under the game-over menu) and in
//    a headless run.
//  - It survives scene loads, so a video outlasts a change of scene.
class AdOverlay : public Component {
 public:
  static constexpr int kSortingOrder = 32767;

  // From now on every video `ads` shows gets an overlay in `world`. The pictures are read
  // from `assetsRoot`'s sprites folder each time, so an assets folder without them runs
  // as long as no video shows; then ShowRewardedVideo throws DataError naming the missing
  // file. `world` and `localization` must last as long as the service shows videos.
  static void Connect(World& world, AdService& ads, const Localization& localization,
                      std::filesystem::path assetsRoot);
  // The overlay of the showing video, or nullptr.
  static AdOverlay* Showing(const World& world);

  AdOverlay(AdService& ads, const Localization& localization);

  void OnFrame() override;

  Button* CloseButton() const { return close_.Get(); }
  Text* Countdown() const { return countdown_.Get(); }

 private:
  static void Show(World& world, AdService& ads, const Localization& localization,
                   const std::filesystem::path& assetsRoot);
  void Build(GameObject& root, const std::filesystem::path& assetsRoot);
  std::unique_ptr<GameObject> BuildVideo(const std::filesystem::path& assetsRoot);
  std::unique_ptr<GameObject> BuildProgress(const std::filesystem::path& assetsRoot);
  void Follow();

  AdService* ads_;
  const Localization* localization_;
  Ref<Text> countdown_;
  Ref<Button> close_;
  Ref<RectTransform> barFill_;
  Ref<RectTransform> meteor_;
  Ref<Image> meteorImage_;
  int countdownShown_ = -1;
};

}  // namespace meteors
