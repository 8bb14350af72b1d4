#include "platform/services/application.h"

#include <gtest/gtest.h>

#include "platform/base/log_capture.h"

namespace meteors::testing {
namespace {

TEST(ApplicationTest, AHeadlessRunLogsTheAddressInsteadOfOpeningIt) {
  Application application(true);
  LogCapture log;
  EXPECT_TRUE(application.OpenWebAddress("https://example.com/privacy"));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, Log::Level::Info);
  EXPECT_NE(log.Lines()[0].text.find("https://example.com/privacy"), std::string::npos);
}

TEST(ApplicationTest, ARefusedAddressIsAnErrorLineWithoutTheAddress) {
  for (bool headless : {true, false}) {
    Application application(headless);
    LogCapture log;
    EXPECT_FALSE(application.OpenWebAddress("javascript:alert(1)"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Log::Level::Error);
    EXPECT_EQ(log.Lines()[0].text.find("javascript"), std::string::npos);
  }
}

TEST(ApplicationTest, QuitIsARequestTheFrameLoopReads) {
  Application application(true);
  EXPECT_FALSE(application.QuitRequested());
  application.Quit();
  EXPECT_TRUE(application.QuitRequested());
  EXPECT_FALSE(Application::IsMobilePlatform());
}

}  // namespace
}  // namespace meteors::testing
