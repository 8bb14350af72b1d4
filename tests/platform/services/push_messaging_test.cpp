/*
 * Checks push messaging through a fake platform that returns a chosen status and sends tokens and
 * messages on demand. The dependency check runs on a worker thread and starts nothing; the first
 * DefaultInstance call starts the platform, which from then on delivers to the service it was
 * given. Callbacks thus run on threads other than the test's, so the tests wait on promises or
 * joined threads before they look at results.
 */
#include "platform/services/push_messaging.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/desktop_push_platform.h"

namespace meteors::testing {
namespace {

using Status = PushMessaging::DependencyStatus;

// A push platform whose check gives a chosen status, and which delivers what the test
// sends, from a thread of its own as a real service would.
class FakePushPlatform : public PushMessaging::Platform {
 public:
  explicit FakePushPlatform(Status status) : status_(status) {}

  Status CheckAndFixDependencies() override { return status_; }
  // Keeps the service's address for the Send methods, which need it: `service_` is null until
  // DefaultInstance has started the platform.
  void Start(PushMessaging& service) override {
    ++starts;
    service_ = &service;
  }

  void SendToken(const std::string& token) {
    // The join makes the call return only after the subscribers have run, so a test can check
    // their effect on the next line without waiting.
    std::thread([this, token] { service_->ReceiveToken(token); }).join();
  }
  void SendMessage(const PushMessaging::Message& message) {
    std::thread([this, message] { service_->ReceiveMessage(message); }).join();
  }

  int starts = 0;

 private:
  Status status_;
  PushMessaging* service_ = nullptr;
};

struct CheckResult {
  Status status;
  std::thread::id thread;
};

// Turns the asynchronous check into a blocking call and records the thread that the callback ran
// on. `get` also keeps `result` alive until the callback has set it, as the lambda refers to this
// local.
CheckResult CheckOn(PushMessaging& push) {
  std::promise<CheckResult> result;
  push.CheckAndFixDependenciesAsync([&result](Status status) {
    result.set_value({status, std::this_thread::get_id()});
  });
  return result.get_future().get();
}

class PushMessagingStatusTest : public ::testing::TestWithParam<Status> {};

TEST_P(PushMessagingStatusTest, TheCheckGivesThePlatformsStatusOnAWorkerThread) {
  auto platform = std::make_unique<FakePushPlatform>(GetParam());
  // Taken before the move, as `platform` is null afterwards; the fake itself stays where it is,
  // now owned by `push`.
  FakePushPlatform& fake = *platform;
  PushMessaging push(std::move(platform));

  const CheckResult result = CheckOn(push);

  EXPECT_EQ(result.status, GetParam());
  EXPECT_NE(result.thread, std::this_thread::get_id());
  EXPECT_FALSE(push.IsStarted()) << "the check alone starts nothing";
  EXPECT_EQ(fake.starts, 0);
}

INSTANTIATE_TEST_SUITE_P(Statuses, PushMessagingStatusTest,
                         ::testing::Values(Status::Available, Status::Missing, Status::Disabled,
                                           Status::UpdateRequired, Status::Updating,
                                           Status::PermissionDenied, Status::NotSupported),
                         [](const ::testing::TestParamInfo<Status>& info) {
                           // The status name becomes part of the test's name, so it must be unique
                           // and free of spaces and punctuation.
                           return std::string(PushMessaging::StatusName(info.param));
                         });

TEST(PushMessagingTest, StatusNamesAreDistinctWords) {
  const std::vector<Status> all = {
      Status::Available, Status::Missing,          Status::Disabled,    Status::UpdateRequired,
      Status::Updating,  Status::PermissionDenied, Status::NotSupported};
  for (std::size_t i = 0; i < all.size(); ++i) {
    const std::string_view name = PushMessaging::StatusName(all[i]);
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find(' '), std::string_view::npos);
    // Compares with the earlier names only, which covers each pair once.
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(name, PushMessaging::StatusName(all[j]));
  }
  EXPECT_EQ(PushMessaging::StatusName(Status::NotSupported), "NotSupported");
}

TEST(PushMessagingTest, TheDefaultInstanceStartsOnceAndPassesOnTokensAndMessages) {
  auto platform = std::make_unique<FakePushPlatform>(Status::Available);
  FakePushPlatform& fake = *platform;
  PushMessaging push(std::move(platform));
  std::vector<std::string> heard;
  std::mutex heardMutex;
  // Subscribers call this from the sending threads, so the list is guarded by a mutex.
  auto record = [&](std::string line) {
    std::lock_guard lock(heardMutex);
    heard.push_back(std::move(line));
  };

  // As the game does: subscribe from the check's continuation, on the worker thread.
  std::promise<Status> checked;
  push.CheckAndFixDependenciesAsync([&](Status status) {
    if (status == Status::Available) {
      PushMessaging& service = push.DefaultInstance();
      service.SubscribeTokenReceived(
          [&](std::string_view token) { record("token " + std::string(token)); });
      service.SubscribeMessageReceived(
          [&](const PushMessaging::Message& message) { record("message from " + message.from); });
    }
    // Set after both subscriptions, so once the test's wait ends they are in place and the
    // platform has started.
    checked.set_value(status);
  });
  ASSERT_EQ(checked.get_future().get(), Status::Available);
  // A second DefaultInstance call gives the same object, and the count of 1 below shows that it
  // did not start the platform again.
  EXPECT_EQ(&push.DefaultInstance(), &push);
  EXPECT_EQ(fake.starts, 1);
  EXPECT_TRUE(push.IsStarted());

  fake.SendToken("t0k3n");
  fake.SendMessage({"sender-42", {{"kind", "news"}}});
  EXPECT_EQ(heard, (std::vector<std::string>{"token t0k3n", "message from sender-42"}));
}

TEST(PushMessagingTest, NothingIsPassedOnBeforeTheStartOrAfterUnsubscribing) {
  auto platform = std::make_unique<FakePushPlatform>(Status::Available);
  FakePushPlatform& fake = *platform;
  PushMessaging push(std::move(platform));
  int tokens = 0;
  // Subscribing works before the start, and this subscription stays in force once the service
  // starts.
  const auto id = push.SubscribeTokenReceived([&](std::string_view) { ++tokens; });

  // Calls the service directly, since the fake has no service to send to yet. The token is
  // dropped, not kept for later: after the start the count is 1, from "first" alone.
  push.ReceiveToken("early");
  EXPECT_EQ(tokens, 0);
  push.DefaultInstance();
  fake.SendToken("first");
  EXPECT_EQ(tokens, 1);
  push.Unsubscribe(id);
  fake.SendToken("second");
  EXPECT_EQ(tokens, 1);
}

TEST(PushMessagingTest, TheDesktopPlatformHasNoPushService) {
  PushMessaging push(std::make_unique<DesktopPushPlatform>());
  EXPECT_EQ(CheckOn(push).status, Status::NotSupported);
}

}  // namespace
}  // namespace meteors::testing
