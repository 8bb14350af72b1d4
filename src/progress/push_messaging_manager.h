#pragma once

#include <string_view>

#include "core/persistent_singleton.h"
#include "platform/services/push_messaging.h"

namespace meteors {

// Starts push messaging on phones and writes what it hears to the log; the game makes no
// other use of tokens or messages. On a desktop it does nothing at all.
//
// Everything after the mobile test may run on the service's threads, so none of it
// touches game state or this component: the handlers only log, and the service, which
// lives for the whole run, holds them.
class PushMessagingManager : public PersistentSingleton<PushMessagingManager> {
 public:
  void OnStart() override;

  // The phone's start-up: checks the service's dependencies without waiting and hands
  // the outcome to OnDependenciesChecked.
  static void StartPushMessaging(PushMessaging& service);
  // A missing dependency is one error line and the game goes on without push messages;
  // otherwise starts the service and subscribes the two handlers.
  static void OnDependenciesChecked(PushMessaging& service, PushMessaging::DependencyStatus status);

  // The token itself is neither logged nor kept.
  static void OnTokenReceived(std::string_view token);
  static void OnMessageReceived(const PushMessaging::Message& message);
};

}  // namespace meteors
