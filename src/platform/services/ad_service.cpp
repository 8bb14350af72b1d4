/*
 * Moves a rewarded video between loading and showing by comparing the clock with stored deadlines,
 * so no timer has to fire. Finish ends a video by queueing its outcome and starting the next load.
 * Pump later passes queued outcomes to the matching subscribers.
 */
#include "platform/services/ad_service.h"

#include <algorithm>
#include <limits>

#include "platform/time/clock.h"

namespace meteors {

AdService::AdService(const Clock& clock, Mode mode) : clock_(clock), mode_(mode) {}

double AdService::Now() const { return clock_.UnscaledTime(); }

void AdService::Initialize() {
  if (state_ == State::NotStarted) StartLoading();
}

void AdService::StartLoading() {
  state_ = State::Loading;
  switch (mode_) {
    case Mode::Timed:
      readyAt_ = Now() + kLoadSeconds;
      break;
    case Mode::None:
      // No clock reading reaches infinity, so the state stays Loading and IsRewardedVideoReady
      // stays false.
      readyAt_ = std::numeric_limits<double>::infinity();
      break;
    case Mode::Ready:
    case Mode::Complete:
    case Mode::Skip:
      readyAt_ = Now();
      break;
  }
}

bool AdService::IsRewardedVideoReady() const {
  return state_ == State::Loading && Now() >= readyAt_;
}

void AdService::ShowRewardedVideo() {
  if (!IsRewardedVideoReady()) return;
  if (mode_ == Mode::Complete) {
    Finish(Outcome::Completed);
  } else if (mode_ == Mode::Skip) {
    Finish(Outcome::Skipped);
  } else {
    // State and deadline are set before the listener runs, so an overlay built inside it already
    // reads the full countdown.
    state_ = State::Showing;
    endsAt_ = Now() + kVideoSeconds;
    if (showListener_) showListener_();
  }
}

double AdService::SecondsLeft() const {
  // Until Pump or CloseVideo ends an overdue video the difference can be negative: a deadline of
  // 12 read at 12.01 gives 0.
  return state_ == State::Showing ? std::max(endsAt_ - Now(), 0.0) : 0.0;
}

void AdService::CloseVideo() {
  if (state_ != State::Showing) return;
  Finish(Now() >= endsAt_ ? Outcome::Completed : Outcome::Skipped);
}

void AdService::Finish(Outcome outcome) {
  waiting_.push_back(outcome);
  StartLoading();
}

void AdService::Pump() {
  if (state_ == State::Showing && Now() >= endsAt_) Finish(Outcome::Completed);
  // Handlers may show the next video or subscribe; what they cause waits for the next Pump.
  const std::vector<Outcome> due = std::exchange(waiting_, {});
  for (Outcome outcome : due) {
    // Iterating a copy lets handlers change subscriptions_ without invalidating this loop, while
    // IsSubscribed checks the live list to pass over those removed meanwhile.
    const std::vector<Subscription> subscribers = subscriptions_;
    for (const Subscription& subscription : subscribers) {
      if (subscription.outcome != outcome || !IsSubscribed(subscription.id)) continue;
      subscription.handler(kNetwork, kDefaultPlacement);
    }
  }
}

AdService::SubscriptionId AdService::SubscribeCompleted(Handler handler) {
  subscriptions_.push_back({nextId_, Outcome::Completed, std::move(handler)});
  // Both kinds of subscription draw from one counter, so an id alone is enough for Unsubscribe.
  return nextId_++;
}

AdService::SubscriptionId AdService::SubscribeSkipped(Handler handler) {
  subscriptions_.push_back({nextId_, Outcome::Skipped, std::move(handler)});
  return nextId_++;
}

void AdService::Unsubscribe(SubscriptionId id) {
  std::erase_if(subscriptions_, [id](const Subscription& s) { return s.id == id; });
}

bool AdService::IsSubscribed(SubscriptionId id) const {
  return std::any_of(subscriptions_.begin(), subscriptions_.end(),
                     [id](const Subscription& s) { return s.id == id; });
}

}  // namespace meteors
