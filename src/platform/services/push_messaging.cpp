/*
 * Runs dependency checks on threads of their own and hands the platform's tokens and messages to
 * subscribers. mutex_ guards the thread list, the handlers and the started flag, but is released
 * before a handler is called, so handlers may call back into this class. Deliveries are dropped
 * until DefaultInstance has been called.
 */
#include "platform/services/push_messaging.h"

#include <algorithm>
#include <utility>

namespace meteors {

std::string_view PushMessaging::StatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::Missing:
      return "Missing";
    case DependencyStatus::Disabled:
      return "Disabled";
    case DependencyStatus::UpdateRequired:
      return "UpdateRequired";
    case DependencyStatus::Updating:
      return "Updating";
    case DependencyStatus::PermissionDenied:
      return "PermissionDenied";
    case DependencyStatus::NotSupported:
      return "NotSupported";
  }
  return "Unknown";
}

PushMessaging::PushMessaging(std::unique_ptr<Platform> platform) : platform_(std::move(platform)) {}

PushMessaging::~PushMessaging() {
  // A continuation may start another check while the earlier ones are joined.
  for (;;) {
    // The checks use this object, so they must end first. Joining happens outside the lock,
    // because a continuation that starts another check needs the mutex to finish; the loop ends
    // once no new check was added.
    std::vector<std::thread> checks;
    {
      std::lock_guard lock(mutex_);
      if (checks_.empty()) break;
      checks = std::move(checks_);
      checks_.clear();
    }
    for (std::thread& check : checks) check.join();
  }
}

void PushMessaging::CheckAndFixDependenciesAsync(Continuation continuation) {
  // The continuation runs on this new thread, not on the caller's.
  std::thread check([this, continuation = std::move(continuation)] {
    continuation(platform_->CheckAndFixDependencies());
  });
  std::lock_guard lock(mutex_);
  checks_.push_back(std::move(check));
}

PushMessaging& PushMessaging::DefaultInstance() {
  // Later calls skip the start; a call made at the same time from another thread waits until Start
  // returns.
  std::call_once(startOnce_, [this] {
    {
      std::lock_guard lock(mutex_);
      // Set before Start, or a token delivered from inside it would be dropped.
      started_ = true;
    }
    // Outside the lock: a platform may deliver its token from inside Start.
    platform_->Start(*this);
  });
  return *this;
}

bool PushMessaging::IsStarted() const {
  std::lock_guard lock(mutex_);
  return started_;
}

PushMessaging::SubscriptionId PushMessaging::SubscribeTokenReceived(TokenHandler handler) {
  std::lock_guard lock(mutex_);
  tokenHandlers_.push_back({nextId_, std::move(handler)});
  // Both kinds of subscription draw on this one counter, so an id is unique across the two lists
  // and Unsubscribe can search both.
  return nextId_++;
}

PushMessaging::SubscriptionId PushMessaging::SubscribeMessageReceived(MessageHandler handler) {
  std::lock_guard lock(mutex_);
  messageHandlers_.push_back({nextId_, std::move(handler)});
  return nextId_++;
}

void PushMessaging::Unsubscribe(SubscriptionId id) {
  std::lock_guard lock(mutex_);
  std::erase_if(tokenHandlers_, [id](const auto& s) { return s.id == id; });
  std::erase_if(messageHandlers_, [id](const auto& s) { return s.id == id; });
}

void PushMessaging::ReceiveToken(std::string_view token) {
  std::vector<Subscription<TokenHandler>> handlers;
  {
    std::lock_guard lock(mutex_);
    if (!started_) return;
    // Handlers run from a copy, so they may subscribe or unsubscribe during delivery; a change
    // counts from the next token, and a handler just removed can still get this one.
    handlers = tokenHandlers_;
  }
  for (const auto& subscription : handlers) subscription.handler(token);
}

void PushMessaging::ReceiveMessage(const Message& message) {
  std::vector<Subscription<MessageHandler>> handlers;
  {
    std::lock_guard lock(mutex_);
    // A message that comes before the start is lost, not kept for later.
    if (!started_) return;
    handlers = messageHandlers_;
  }
  for (const auto& subscription : handlers) subscription.handler(message);
}

}  // namespace meteors
