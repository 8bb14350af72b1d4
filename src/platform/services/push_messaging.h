#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace meteors {

// The push-messaging service: a dependency check that runs without waiting, the default
// application instance that starts the service, and notifications of a registration
// token and of messages.
//
// Threads: the check runs on a worker thread of its own and its continuation runs there
// too; notifications arrive on whatever thread the platform uses. Subscribing, starting
// and notifying are safe from any thread. Handlers are called outside any lock, so they
// may subscribe or unsubscribe; they must not touch game state (the game only logs).
class PushMessaging {
 public:
  enum class DependencyStatus {
    Available,
    Missing,           // the platform's push component is not installed
    Disabled,          // installed but switched off by the user
    UpdateRequired,    // too old, and it could not be updated
    Updating,          // being updated right now
    PermissionDenied,  // the user refused notifications
    NotSupported,      // this platform has no push service (a desktop)
  };
  // For log lines: "Available", "Missing", "NotSupported"...
  static std::string_view StatusName(DependencyStatus status);

  struct Message {
    std::string from;  // the sender
    std::map<std::string, std::string> data;
  };

  using Continuation = std::function<void(DependencyStatus)>;
  using TokenHandler = std::function<void(std::string_view token)>;
  using MessageHandler = std::function<void(const Message&)>;
  using SubscriptionId = int;

  // What one platform's push service provides.
  class Platform {
   public:
    virtual ~Platform() = default;
    // Checks, and where possible fixes, what the service needs; may block.
    virtual DependencyStatus CheckAndFixDependencies() = 0;
    // Starts the service, which from then on tells `service` of tokens and messages
    // (ReceiveToken, ReceiveMessage) from any thread, until `service` is destroyed.
    virtual void Start(PushMessaging& service) = 0;
  };

  explicit PushMessaging(std::unique_ptr<Platform> platform);
  // Waits for checks still under way, so that no continuation outlives the service.
  ~PushMessaging();
  PushMessaging(const PushMessaging&) = delete;
  PushMessaging& operator=(const PushMessaging&) = delete;

  // Returns at once; `continuation` gets the status on a worker thread.
  void CheckAndFixDependenciesAsync(Continuation continuation);

  // The default application instance: the first call starts the service, later calls
  // only give it back.
  PushMessaging& DefaultInstance();
  bool IsStarted() const;

  SubscriptionId SubscribeTokenReceived(TokenHandler handler);
  SubscriptionId SubscribeMessageReceived(MessageHandler handler);
  // Ends either kind of subscription; an unknown id does nothing.
  void Unsubscribe(SubscriptionId id);

  // Called by the platform. Nothing is passed on before the service has started.
  void ReceiveToken(std::string_view token);
  void ReceiveMessage(const Message& message);

 private:
  template <class Handler>
  struct Subscription {
    SubscriptionId id;
    Handler handler;
  };

  std::unique_ptr<Platform> platform_;
  std::once_flag startOnce_;
  mutable std::mutex mutex_;
  bool started_ = false;
  SubscriptionId nextId_ = 1;
  std::vector<Subscription<TokenHandler>> tokenHandlers_;
  std::vector<Subscription<MessageHandler>> messageHandlers_;
  std::vector<std::thread> checks_;
};

}  // namespace meteors
