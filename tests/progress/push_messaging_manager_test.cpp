/*
 * Checks when push messaging starts and what it writes to the log along the way. A fake platform
 * answers with a chosen dependency status and counts checks and starts in atomics that belong to
 * the test. One test adds the component to a ProgressWorld, while the others call the manager's
 * static functions on a bare service. Where a check may run, the service lives in an inner block,
 * so it has finished before the counts and the log are read.
 */
#include "progress/push_messaging_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/log_capture.h"
#include "progress/progress_world.h"

namespace meteors::testing {
namespace {

using Status = PushMessaging::DependencyStatus;

// A phone's push platform as far as the game can tell: a check with a chosen outcome,
// and a count of starts and checks.
class FakePushPlatform : public PushMessaging::Platform {
 public:
  // The counters are references because the service takes ownership of the fake and may destroy it
  // before the test reads them.
  FakePushPlatform(Status status, std::atomic<int>& checks, std::atomic<int>& starts)
      : status_(status), checks_(checks), starts_(starts) {}

  Status CheckAndFixDependencies() override {
    ++checks_;
    return status_;
  }
  void Start(PushMessaging&) override { ++starts_; }

 private:
  Status status_;
  std::atomic<int>& checks_;
  std::atomic<int>& starts_;
};

// Keeps the order of the capture, so the indexes used on the result follow the order in which the
// lines were logged.
std::vector<std::string> Texts(const std::vector<LogCapture::Line>& lines, Log::Level level) {
  std::vector<std::string> texts;
  for (const LogCapture::Line& line : lines) {
    if (line.level == level) texts.push_back(line.text);
  }
  return texts;
}

TEST(PushMessagingManagerTest, OnADesktopItDoesNothingAtAll) {
  std::atomic<int> checks = 0;
  std::atomic<int> starts = 0;
  LogCapture log;
  {
    // The fake would answer Available, so a count of zero means that nobody asked, not that a
    // check failed.
    ProgressWorld world{SettingsStore::InMemory(),
                        std::make_unique<FakePushPlatform>(Status::Available, checks, starts)};
    world.engine.GetWorld()
        .CreateObject("PushMessagingManager")
        .AddComponent<PushMessagingManager>();
    world.RunFrame();
    world.RunFrame();
    EXPECT_FALSE(world.services.GetPushMessaging().IsStarted());
  }  // the service waits for any check it began
  EXPECT_EQ(checks, 0);
  EXPECT_EQ(starts, 0);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(PushMessagingManagerTest, AFailedCheckIsOneErrorLineNamingTheStatusAndNothingStarts) {
  for (const Status status : {Status::Missing, Status::PermissionDenied, Status::NotSupported}) {
    const std::string name(PushMessaging::StatusName(status));
    SCOPED_TRACE(name);
    std::atomic<int> checks = 0;
    std::atomic<int> starts = 0;
    LogCapture log;
    {
      PushMessaging service(std::make_unique<FakePushPlatform>(status, checks, starts));
      PushMessagingManager::StartPushMessaging(service);
    }
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(starts, 0);
    const std::vector<LogCapture::Line> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, Log::Level::Error);
    // Only the phrase and the status name at the very end are fixed; the wording between them may
    // change.
    EXPECT_NE(lines[0].text.find("push messaging dependencies"), std::string::npos)
        << lines[0].text;
    EXPECT_TRUE(lines[0].text.ends_with(": " + name)) << lines[0].text;
  }
}

TEST(PushMessagingManagerTest, AnAvailableServiceStartsOnceWithoutALogLine) {
  std::atomic<int> checks = 0;
  std::atomic<int> starts = 0;
  LogCapture log;
  {
    PushMessaging service(std::make_unique<FakePushPlatform>(Status::Available, checks, starts));
    PushMessagingManager::StartPushMessaging(service);
  }
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(PushMessagingManagerTest, TokensAndMessagesFromOtherThreadsAreOnlyLogged) {
  std::atomic<int> checks = 0;
  std::atomic<int> starts = 0;
  PushMessaging service(std::make_unique<FakePushPlatform>(Status::Available, checks, starts));
  LogCapture log;
  // Hands over the outcome directly instead of waiting for a check, so whatever the manager sets
  // up on the service is done before the thread below starts.
  PushMessagingManager::OnDependenciesChecked(service, Status::Available);

  std::thread([&service] {
    service.ReceiveToken("secret-token-123");
    service.ReceiveMessage({"news-sender", {{"title", "hello"}}});
  }).join();

  const std::vector<std::string> info = Texts(log.Lines(), Log::Level::Info);
  // Stops here on a wrong count, since the next lines index both entries.
  ASSERT_EQ(info.size(), 2u);
  EXPECT_EQ(info[1], "Received a new message from: news-sender");
  EXPECT_NE(info[0].find("token"), std::string::npos) << info[0];
  // Both lines are searched, so the token may not slip into the message's line either.
  for (const std::string& line : info) {
    EXPECT_EQ(line.find("secret-token-123"), std::string::npos) << "the token stays private";
  }
  EXPECT_TRUE(Texts(log.Lines(), Log::Level::Error).empty());
}

}  // namespace
}  // namespace meteors::testing
