#pragma once

#include <filesystem>
#include <memory>

#include "platform/render/sprite.h"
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
//
// Decisions kept here:
//  - The canvas is built, in the current language, by the first frame handler that finds
//    a video showing, and destroyed by the first one that finds none. The game asks for
//    videos from button clicks and the service ends them in its Pump or in our close
//    click, all before the frame handlers, so the overlay shows in exactly the frames the
//    video does. Between videos nothing of it exists: it draws nothing and takes no touch.
//  - Its canvas lies over every other one (kSortingOrder), and its backdrop takes every
//    touch that begins while it shows: neither the game nor a button underneath sees it.
//  - Everything it shows follows the service's SecondsLeft, which runs on unscaled time:
//    it plays the same at time scale 0 (the paused level under the game-over menu) and in
//    a headless run.
//  - It lives on an object that survives scene loads, so a video outlasts a change of
//    scene.
class AdOverlay : public Component {
 public:
  static constexpr int kSortingOrder = 32767;
  // Under the assets' sprites folder.
  static constexpr const char* kSpriteFolder = "ui/ads";

  // A new object, surviving scene loads, with the overlay: one per run. The pictures come
  // from `assetsRoot`'s sprites folder; a missing one throws DataError naming the file.
  // `ads` and `localization` must outlive the world's objects.
  static AdOverlay& Create(World& world, AdService& ads, const Localization& localization,
                           const std::filesystem::path& assetsRoot);

  AdOverlay(AdService& ads, const Localization& localization,
            const std::filesystem::path& assetsRoot);

  void OnFrame() override;

  // The showing overlay's canvas object, or nullptr between videos.
  GameObject* Shown() const { return canvas_.Get(); }
  // The close control of the showing overlay, or nullptr.
  Button* CloseButton() const { return close_.Get(); }
  // The countdown label of the showing overlay, or nullptr.
  Text* Countdown() const { return countdown_.Get(); }

 private:
  struct Sprites {
    Sprite screen;
    Sprite meteor;
    Sprite close;
    Sprite badge;
    Sprite logo;
    Sprite barTrack;
    Sprite barFill;
  };

  void Build();
  std::unique_ptr<GameObject> BuildVideo();
  std::unique_ptr<GameObject> BuildProgress();
  void Follow();

  AdService* ads_;
  const Localization* localization_;
  Sprites sprites_;
  Ref<GameObject> canvas_;
  Ref<Text> countdown_;
  Ref<Button> close_;
  Ref<RectTransform> barFill_;
  Ref<RectTransform> meteor_;
  Ref<Image> meteorImage_;
  int countdownShown_ = -1;
};

}  // namespace meteors
