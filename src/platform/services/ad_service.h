#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace meteors {

class Clock;

// Rewarded videos from our own stand-in ad network: a desktop has no ad network, so a
// "video" is a full-screen overlay with a countdown and a close control, drawn by an
// overlay view (the show listener, IsShowing, SecondsLeft, CloseVideo are its whole
// interface).
//
// Timing runs on the engine's unscaled time, so a paused game (time scale 0, as under the
// game-over menu) still loads and plays videos; a headless run behaves the same, its
// unscaled time advancing 1/60 s per frame:
//  - Initialize starts the runtime; a first video is ready kLoadSeconds later.
//  - ShowRewardedVideo, when one is ready, shows it for kVideoSeconds. The countdown
//    reaching 0 completes it; CloseVideo before that skips it, CloseVideo at or after it
//    completes it. The next video is then ready kLoadSeconds later.
//  - Showing while no video is ready, or while one is showing, does nothing.
// Modes other than Timed force the outcome, for tests and scripted runs:
//  - Ready: a video is ready at once after Initialize and after each video, which plays
//    with the normal countdown.
//  - None: no video is ever ready.
//  - Complete, Skip: ready at once; showing completes or skips it at once, with no overlay.
//
// Completed and skipped events carry the network and the placement, and are delivered
// only by Pump, which the engine's frame calls on the main thread once per frame; an event
// that happens during a frame (a close, the countdown's end, a forced outcome) waits for
// the next Pump. A handler unsubscribed before delivery is not called. Everything here is
// meant for the main thread.
class AdService {
 public:
  enum class Mode { Timed, Ready, None, Complete, Skip };
  using Handler = std::function<void(std::string_view network, std::string_view placement)>;
  using SubscriptionId = int;

  static constexpr double kLoadSeconds = 2.0;
  static constexpr double kVideoSeconds = 5.0;
  static constexpr std::string_view kNetwork = "Meteors";
  static constexpr std::string_view kDefaultPlacement = "rewardedVideo";

  AdService(const Clock& clock, Mode mode);
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  bool IsInitialized() const { return state_ != State::NotStarted; }
  // Does nothing once initialized.
  void Initialize();

  bool IsRewardedVideoReady() const;
  // Shows a rewarded video at the default placement.
  void ShowRewardedVideo();

  SubscriptionId SubscribeCompleted(Handler handler);
  SubscriptionId SubscribeSkipped(Handler handler);
  // Ends either kind of subscription; an unknown id does nothing.
  void Unsubscribe(SubscriptionId id);

  // For the overlay view.
  using ShowListener = std::function<void()>;
  // Told at once, inside ShowRewardedVideo, each time a video starts showing (not for the
  // forced outcomes of Complete and Skip, which show nothing).
  void SetShowListener(ShowListener listener) { showListener_ = std::move(listener); }
  bool IsShowing() const { return state_ == State::Showing; }
  // Seconds of the showing video still to watch; 0 when none shows.
  double SecondsLeft() const;
  // The close control: a skip before the countdown's end.
  void CloseVideo();

  // Ends a video whose countdown has run out, then delivers the events waiting.
  void Pump();

 private:
  enum class State { NotStarted, Loading, Showing };
  enum class Outcome { Completed, Skipped };
  struct Subscription {
    SubscriptionId id;
    Outcome outcome;
    Handler handler;
  };

  double Now() const;
  void StartLoading();
  void Finish(Outcome outcome);
  bool IsSubscribed(SubscriptionId id) const;

  const Clock& clock_;
  Mode mode_;
  State state_ = State::NotStarted;
  double readyAt_ = 0;
  double endsAt_ = 0;
  std::vector<Outcome> waiting_;
  std::vector<Subscription> subscriptions_;
  ShowListener showListener_;
  SubscriptionId nextId_ = 1;
};

}  // namespace meteors
