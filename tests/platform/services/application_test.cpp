/*
 * Hands web addresses to Application with ordinary command line tools in place of a browser, and
 * judges the outcome by the log, the failure callback and a marker file. An opener's end is
 * noticed in Pump(), so the tests either pump in real time until a line is logged or move the
 * clock past the time an opener is allowed. The log capture has to exist before an address is
 * opened, since a refusal is logged at once. The last tests cover the privacy page's address and
 * the request to quit.
 */
#include "platform/services/application.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/base/log_capture.h"
#include "platform/base/web_address.h"
#include "platform/time/clock.h"
#include "support/case_name.h"
#include "support/temp_dir.h"

namespace meteors::testing {
namespace {

namespace fs = std::filesystem;

// These are real time, unlike the clock given to the application. At one pump every 5 ms, a wait
// of 5 s gives up after at most about 1000 pumps.
constexpr auto kPoll = std::chrono::milliseconds(5);
constexpr auto kLongestOpener = std::chrono::seconds(5);

// An assets folder with the privacy page and another file, and the clock an application
// bounds its openers' waits by.
class OpenerTest {
 protected:
  OpenerTest() {
    // The folder comes first because an ofstream creates no directories. Both files really exist,
    // so project.json cannot be refused merely for being absent.
    fs::create_directories(assets / "web");
    std::ofstream(assets / "web" / "privacy_policy.html") << "<p>policy</p>";
    std::ofstream(assets / "project.json") << "{}";
  }

  // The opener is a program with its first arguments, and the address is added as the last one.
  // The leading false means the run is not headless.
  Application Opening(std::vector<std::string> opener) {
    return Application(clock, {false, assets / "web" / "privacy_policy.html", "", opener});
  }

  // {assets} is the folder as a file address gives it, {mark} a file nothing may make.
  std::string Expand(std::string text) const {
    for (const auto& [token, value] :
         {std::pair<std::string, std::string>{"{assets}",
                                              WebAddress::OfFile(fs::canonical(assets)).substr(7)},
          std::pair<std::string, std::string>{"{mark}", mark.string()}}) {
      // Replaces until no token is left, so a value must not contain its own token or the loop
      // would not end.
      for (std::size_t at; (at = text.find(token)) != std::string::npos;) {
        text.replace(at, token.size(), value);
      }
    }
    return text;
  }

  // Pumps until the opener's end is in the log, as frames would.
  static void AwaitEnd(Application& application, const LogCapture& log) {
    const auto until = std::chrono::steady_clock::now() + kLongestOpener;
    // Running out of time is not reported here; the log is then still empty and the caller's check
    // of its lines fails.
    while (log.Lines().empty() && std::chrono::steady_clock::now() < until) {
      application.Pump();
      std::this_thread::sleep_for(kPoll);
    }
  }

  // Past any opener's time: one still running counts as done and is logged.
  void OutwaitOpeners(Application& application) {
    // Moving the clock takes no real time, so the opener's process may well still be running
    // afterwards.
    clock.BeginFrame(Application::kOpenerSeconds);
    application.Pump();
  }

  TempDir folder;
  const fs::path assets = folder / "assets";
  const fs::path mark = folder / "ran";
  Clock clock;
};

struct AddressCase {
  const char* name;
  const char* address;
  // What the browser opener is handed, as one argument; nullptr when the address is refused.
  const char* handedOver;
};

class OpenerAddressTest : public OpenerTest, public ::testing::TestWithParam<AddressCase> {};

// The opener is `test EXPECTED =`, which ends well only when handed EXPECTED as one argument.
TEST_P(OpenerAddressTest, OpensOnlyWebPagesAndThePageFileAsOneArgumentWithNoShell) {
  const AddressCase& c = GetParam();
  // For a refused address the opener would compare against "nothing" and end in failure, so
  // running it by mistake would show up in the log.
  const std::string expected = c.handedOver ? Expand(c.handedOver) : "nothing";
  Application application = Opening({"test", expected, "="});
  LogCapture log;
  int failures = 0;

  application.OpenWebAddress(Expand(c.address), [&] { ++failures; });
  if (c.handedOver) {
    AwaitEnd(application, log);
  } else {
    EXPECT_EQ(failures, 1) << "a refusal fails at once";
    // An opener started in spite of the refusal would now be logged as well, and the single line
    // expected below would become two.
    OutwaitOpeners(application);
  }

  const std::vector<LogCapture::Line> lines = log.Lines();
  ASSERT_EQ(lines.size(), 1u) << "the outcome, and nothing else";
  const LogCapture::Line& line = lines[0];
  if (c.handedOver) {
    EXPECT_EQ(line.level, Log::Level::Info) << line.text;
    EXPECT_EQ(line.text, "opened the web address " + expected);
    EXPECT_EQ(failures, 0);
  } else {
    EXPECT_EQ(line.level, Log::Level::Error) << line.text;
    // rfind with position 0 can match only at the start, so this asks whether the line begins with
    // these words.
    EXPECT_EQ(line.text.rfind("not opening a ", 0), 0u) << line.text;
    EXPECT_EQ(failures, 1);
  }
  // In a shell $IFS stands for white space, so the substitution cases would run touch and create
  // this file although the address contains no space.
  EXPECT_FALSE(fs::exists(mark)) << "no shell read the address";
}

// The page file is accepted in any spelling that leads to it: upper case scheme, localhost, ".."
// and %5f for "_" all come out as its one canonical address. A query is refused on the file but
// passed on unchanged for http and https.
INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenerAddressTest,
    ::testing::Values(
        AddressCase{"ThePageFile", "file://{assets}/web/privacy_policy.html",
                    "file://{assets}/web/privacy_policy.html"},
        AddressCase{"ThePageFileSpelledAnotherWay",
                    "FILE://localhost{assets}/web/../web/privacy%5fpolicy.html",
                    "file://{assets}/web/privacy_policy.html"},
        AddressCase{"AnotherFileOfTheAssetsFolder", "file://{assets}/project.json", nullptr},
        AddressCase{"AFileOutsideTheAssets", "file:///etc/passwd", nullptr},
        AddressCase{"ThePageOnAnotherHost", "file://x.org{assets}/web/privacy_policy.html",
                    nullptr},
        AddressCase{"ThePageWithAQuery", "file://{assets}/web/privacy_policy.html?a=1", nullptr},
        AddressCase{"ThePageWithAnEscapedNul", "file://{assets}/web/privacy_policy.html%00",
                    nullptr},
        AddressCase{"Javascript", "javascript:alert(1)", nullptr},
        AddressCase{"DataPage", "data:text/html,<b>x</b>", nullptr},
        AddressCase{"Ftp", "ftp://x.org/meteors", nullptr},
        AddressCase{"CommandSubstitution", "https://x.org/$(touch$IFS{mark})", nullptr},
        AddressCase{"Backticks", "https://x.org/`touch$IFS{mark}`", nullptr},
        AddressCase{"Semicolon", "https://x.org/a;touch", nullptr},
        AddressCase{"Pipe", "https://x.org/a|touch", nullptr},
        AddressCase{"ALineBreak", "https://x.org/a\ntouch", nullptr},
        AddressCase{"EmptySetting", "", nullptr},
        AddressCase{"PlainHttp", "http://x.org/privacy", "http://x.org/privacy"},
        AddressCase{"PlainHttps", "https://x.org/privacy?lang=ar#top",
                    "https://x.org/privacy?lang=ar#top"},
        AddressCase{"AQueryWithAmpersands", "https://x.org/?a=1&b=2", "https://x.org/?a=1&b=2"}),
    CaseName());

class OpenerOutcomeTest : public OpenerTest, public ::testing::Test {};

TEST_F(OpenerOutcomeTest, AnOpenerThatCannotStartFailsAtOnce) {
  Application application = Opening({"meteors-no-such-opener"});
  LogCapture log;
  int failures = 0;

  application.OpenWebAddress("https://x.org/", [&] { ++failures; });

  // Nothing has been pumped, so the callback must have run inside OpenWebAddress().
  EXPECT_EQ(failures, 1);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, Log::Level::Error);
  EXPECT_NE(log.Lines()[0].text.find("meteors-no-such-opener"), std::string::npos);
}

TEST_F(OpenerOutcomeTest, AnOpenerThatEndsInFailureFailsOnTheNextPump) {
  Application application = Opening({"false"});
  LogCapture log;
  int failures = 0;

  application.OpenWebAddress("https://x.org/", [&] { ++failures; });
  // The command may already have ended by now, but its result is collected only by Pump().
  EXPECT_EQ(failures, 0) << "not before the opener has ended";
  AwaitEnd(application, log);

  EXPECT_EQ(failures, 1);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, Log::Level::Error);
  EXPECT_NE(log.Lines()[0].text.find("status 1"), std::string::npos) << log.Lines()[0].text;
}

TEST_F(OpenerOutcomeTest, AnOpenerStillRunningWhenItsTimeIsUpHasOpenedThePage) {
  // Ends in failure half a second later, after its time.
  Application application = Opening({"timeout", "0.5", "tail", "-f", "/dev/null"});
  LogCapture log;
  int failures = 0;

  application.OpenWebAddress("https://x.org/", [&] { ++failures; });
  OutwaitOpeners(application);
  // One real second outlasts the 0.5 s after which timeout stops tail and itself ends in failure.
  // The extra Pump() must neither call the callback nor add a line, because the opener has already
  // been counted as done.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  application.Pump();

  EXPECT_EQ(failures, 0);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, "opened the web address https://x.org/");
}

// The opener here is touch with the marker's path, so the marker would appear if a headless run
// started it.
TEST_F(OpenerOutcomeTest, AHeadlessRunLogsTheAddressInsteadOfOpeningIt) {
  Application application(clock,
                          {true, assets / "web" / "privacy_policy.html", "", {"touch", mark}});
  LogCapture log;

  application.OpenWebAddress(application.PrivacyPolicyAddress());
  OutwaitOpeners(application);

  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, Log::Level::Info);
  EXPECT_EQ(log.Lines()[0].text, "headless run: not opening the web address " +
                                     Expand("file://{assets}/web/privacy_policy.html"));
  EXPECT_FALSE(fs::exists(mark));
}

TEST_F(OpenerOutcomeTest, ARefusedAddressIsAnErrorLineWithoutTheAddress) {
  // A headless run refuses the address too: the line is an error, not the note that a good address
  // gets there.
  for (bool headless : {true, false}) {
    Application application(clock, {headless, {}, "", {"true"}});
    LogCapture log;
    application.OpenWebAddress("javascript:alert(1)");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Log::Level::Error);
    EXPECT_EQ(log.Lines()[0].text.find("javascript"), std::string::npos);
  }
}

TEST_F(OpenerOutcomeTest, ThePrivacyAddressIsThePagesCanonicalFileAddressUnlessSet) {
  // The detour through ".." must not survive in the address. A configured address, the third
  // setting, wins over the file and is returned as it is.
  const fs::path roundabout = assets / ".." / "assets" / "web" / "privacy_policy.html";
  EXPECT_EQ(Application(clock, {false, roundabout, "", {}}).PrivacyPolicyAddress(),
            Expand("file://{assets}/web/privacy_policy.html"));
  EXPECT_EQ(
      Application(clock, {false, roundabout, "https://x.org/privacy", {}}).PrivacyPolicyAddress(),
      "https://x.org/privacy");
}

TEST_F(OpenerOutcomeTest, QuitIsARequestTheFrameLoopReads) {
  Application application(clock, {});
  // Quit() returns and only raises a flag, so leaving is up to whoever reads QuitRequested().
  EXPECT_FALSE(application.QuitRequested());
  application.Quit();
  EXPECT_TRUE(application.QuitRequested());
  EXPECT_FALSE(Application::IsMobilePlatform());
}

}  // namespace
}  // namespace meteors::testing
