/*
 * Sets up push messaging in a chain of callbacks: OnStart begins the dependency check on mobile
 * platforms, its outcome reaches OnDependenciesChecked, and only an available service gets the two
 * logging handlers.
 */
#include "progress/push_messaging_manager.h"

#include <string>

#include "platform/base/log.h"
#include "platform/data/type_builder.h"
#include "platform/services/platform_services.h"

namespace meteors {

namespace {
const TypeRegistration<PushMessagingManager> registration;
}  // namespace

void PushMessagingManager::OnStart() {
  if (!Application::IsMobilePlatform()) return;
  StartPushMessaging(GetServices().GetPushMessaging());
}

void PushMessagingManager::StartPushMessaging(PushMessaging& service) {
  // The callback holds the service by reference and may run after this method returns, so the
  // service must outlive the check.
  service.CheckAndFixDependenciesAsync([&service](PushMessaging::DependencyStatus status) {
    OnDependenciesChecked(service, status);
  });
}

void PushMessagingManager::OnDependenciesChecked(PushMessaging& service,
                                                 PushMessaging::DependencyStatus status) {
  if (status != PushMessaging::DependencyStatus::Available) {
    Log::Error("Could not resolve all push messaging dependencies: " +
               std::string(PushMessaging::StatusName(status)));
    // Leaving here means the default instance is never asked for and no handler is subscribed.
    return;
  }
  PushMessaging& instance = service.DefaultInstance();
  instance.SubscribeTokenReceived(&PushMessagingManager::OnTokenReceived);
  instance.SubscribeMessageReceived(&PushMessagingManager::OnMessageReceived);
}

void PushMessagingManager::OnTokenReceived(std::string_view /*token*/) {
  Log::Info("Received a push messaging registration token");
}

void PushMessagingManager::OnMessageReceived(const PushMessaging::Message& message) {
  // Only the sender is logged, not the message's content.
  Log::Info("Received a new message from: " + message.from);
}

}  // namespace meteors
