#pragma once

#include <string_view>

#include "platform/scene/component.h"

namespace meteors {

template <class T>
class TypeBuilder;
class AdService;
class AssetLibrary;
class Localization;
class World;

// The screen of our own rewarded videos, drawn by the template kTemplate of the assets'
// templates folder: while the ad service shows a video, a copy of it (a canvas with a
// dark backdrop, a "video", a bar and a countdown to the reward, and a close control
// bound to CloseVideo, a skip before the countdown's end). This component is on the
// template's root; the AdVideoText, AdVideoBar and AdVideoStreak of its descendants
// follow the video through it. Only the show listener's copies are tied to a video; nothing
// of the overlay exists between videos.
//
// Decisions kept here:
//  - The copy is made, in the current language, inside the ShowRewardedVideo call that
//    starts the video, so it is drawn and takes touches from that very frame. It destroys
//    itself in the first frame handler that finds the video over: the service ends a
//    video in its Pump or in our close click, both before the frame handlers, so the
//    frame that ends a video draws no overlay. A video started while an old overlay still
//    stands replaces it.
//  - It lies over every other canvas (the template's canvas has the highest sorting
//    order), and its backdrop takes every touch that begins while it shows: neither the
//    game nor a button underneath sees it.
//  - Everything it shows follows the service's SecondsLeft, which runs on unscaled time:
//    it plays the same at time scale 0 (the paused level under the game-over menu) and in
//    a headless run.
//  - It survives scene loads, so a video outlasts a change of scene.
class AdOverlay : public Component {
 public:
  static constexpr std::string_view kTemplate = "AdVideo";

  static void Describe(TypeBuilder<AdOverlay>& type);

  // From now on every video `ads` shows gets a copy of the overlay's template in `world`.
  // The template is read from `assets` when the first video shows, so an assets folder
  // without it runs as long as no video shows; then ShowRewardedVideo throws DataError
  // naming the missing file. The arguments must last as long as the service shows videos.
  static void Connect(World& world, AdService& ads, const Localization& localization,
                      AssetLibrary& assets);
  // The overlay of the showing video, or nullptr.
  static AdOverlay* Showing(const World& world);

  void OnFrame() override;

  // The close control's click.
  void CloseVideo();

  // Of the showing video, on unscaled time.
  double SecondsLeft() const;
  double SecondsWatched() const;
  const Localization& GetLocalization() const { return *localization_; }

 private:
  static void Show(World& world, AdService& ads, const Localization& localization,
                   AssetLibrary& assets);

  AdService* ads_ = nullptr;
  const Localization* localization_ = nullptr;
};

}  // namespace meteors
