/*
 * Checks the ad service without any overlay, on a clock the test moves by hand. A test makes the
 * service in one of its modes, initializes it, shows videos and advances unscaled time; handlers
 * turn each delivered event into text, and Delivered() pumps and takes the texts collected since
 * the last call. The order matters: a video shows only after Initialize() and once ready, and its
 * event arrives only with a Pump.
 */
#include "platform/services/ad_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/time/clock.h"
#include "support/case_name.h"

namespace meteors::testing {
namespace {

// How the test's handlers record an event: "completed Meteors/rewardedVideo".
std::string EventText(std::string_view kind, std::string_view network, std::string_view placement) {
  return std::string(kind) + " " + std::string(network) + "/" + std::string(placement);
}

std::string DefaultEvent(std::string_view kind) {
  return EventText(kind, AdService::kNetwork, AdService::kDefaultPlacement);
}

class AdServiceTest : public ::testing::Test {
 protected:
  // Leaves the service uninitialized, so that a test can look at it before Initialize(). The clock
  // is declared before the service that reads it and so outlives it.
  void Make(AdService::Mode mode) {
    ads_ = std::make_unique<AdService>(clock_, mode);
    ads_->SubscribeCompleted([this](std::string_view network, std::string_view placement) {
      events_.push_back(EventText("completed", network, placement));
    });
    ads_->SubscribeSkipped([this](std::string_view network, std::string_view placement) {
      events_.push_back(EventText("skipped", network, placement));
    });
  }
  // Moves unscaled time on, as frames do.
  void Advance(double seconds) { clock_.BeginFrame(seconds); }
  std::vector<std::string> Delivered() {
    ads_->Pump();
    // The events are moved out and the list left empty, so each call returns only what is new.
    return std::exchange(events_, {});
  }

  const std::string completed_ = DefaultEvent("completed");
  const std::string skipped_ = DefaultEvent("skipped");
  Clock clock_;
  std::unique_ptr<AdService> ads_;
  std::vector<std::string> events_;
};

TEST_F(AdServiceTest, AVideoIsReadyAfterTheLoadAndCompletesWhenTheCountdownEnds) {
  Make(AdService::Mode::Timed);
  EXPECT_FALSE(ads_->IsRewardedVideoReady());
  ads_->Initialize();
  // Loading goes on in unscaled time while the game is paused.
  clock_.SetTimeScale(0);
  Advance(AdService::kLoadSeconds / 2);
  EXPECT_FALSE(ads_->IsRewardedVideoReady());
  // Readiness follows the clock alone: no Pump is needed between the two halves.
  Advance(AdService::kLoadSeconds / 2);
  ASSERT_TRUE(ads_->IsRewardedVideoReady());

  ads_->ShowRewardedVideo();
  EXPECT_TRUE(ads_->IsShowing());
  EXPECT_FALSE(ads_->IsRewardedVideoReady());
  EXPECT_DOUBLE_EQ(ads_->SecondsLeft(), AdService::kVideoSeconds);
  Advance(AdService::kVideoSeconds - 1);
  EXPECT_TRUE(Delivered().empty());
  EXPECT_DOUBLE_EQ(ads_->SecondsLeft(), 1);
  Advance(1);
  // The countdown is at zero after the Advance, but the event goes out only in the Pump made here.
  EXPECT_EQ(Delivered(), std::vector<std::string>{completed_});
  EXPECT_FALSE(ads_->IsShowing());
  EXPECT_EQ(ads_->SecondsLeft(), 0);

  // In Timed mode the next video has to load as well, for another kLoadSeconds.
  EXPECT_FALSE(ads_->IsRewardedVideoReady());
  Advance(AdService::kLoadSeconds);
  EXPECT_TRUE(ads_->IsRewardedVideoReady());
  EXPECT_TRUE(Delivered().empty());
}

TEST_F(AdServiceTest, ClosingBeforeTheEndSkipsAndAtTheEndCompletes) {
  Make(AdService::Mode::Ready);
  ads_->Initialize();
  ads_->ShowRewardedVideo();
  Advance(AdService::kVideoSeconds / 2);
  ads_->CloseVideo();
  EXPECT_FALSE(ads_->IsShowing());
  EXPECT_TRUE(events_.empty()) << "events wait for Pump";
  EXPECT_EQ(Delivered(), std::vector<std::string>{skipped_});

  ads_->ShowRewardedVideo();
  Advance(AdService::kVideoSeconds);
  // What counts is the time left when the video is closed: at half time the close above was a
  // skip, at zero this one completes.
  ads_->CloseVideo();  // before the Pump that would end it
  EXPECT_EQ(Delivered(), std::vector<std::string>{completed_});
}

TEST_F(AdServiceTest, ShowingDoesNothingUnlessAVideoIsReady) {
  Make(AdService::Mode::Ready);
  ads_->ShowRewardedVideo();
  EXPECT_FALSE(ads_->IsShowing()) << "not initialized";

  ads_->Initialize();
  ads_->ShowRewardedVideo();
  Advance(AdService::kVideoSeconds - 1);
  ads_->ShowRewardedVideo();  // already showing: the countdown goes on
  EXPECT_DOUBLE_EQ(ads_->SecondsLeft(), 1);
  ads_->Initialize();  // a second start-up changes nothing
  EXPECT_TRUE(ads_->IsShowing());
}

struct ForcedMode {
  const char* name;
  AdService::Mode mode;
  // Expected after Initialize(), after each video and again 100 seconds later.
  bool ready;
  bool shows;         // an overlay with a countdown
  const char* event;  // after showing: "completed", "skipped" or ""
};

class AdServiceModeTest : public AdServiceTest, public ::testing::WithParamInterface<ForcedMode> {};

TEST_P(AdServiceModeTest, ForcesReadinessAndOutcome) {
  const ForcedMode& forced = GetParam();
  Make(forced.mode);
  int overlays = 0;
  // A call made while no video shows adds 100, which no expected count allows, so a listener told
  // too early or without a video fails the test.
  ads_->SetShowListener([&] { overlays += ads_->IsShowing() ? 1 : 100; });
  ads_->Initialize();
  ASSERT_EQ(ads_->IsRewardedVideoReady(), forced.ready);
  for (int video = 0; video < 2; ++video) {
    ads_->ShowRewardedVideo();
    EXPECT_EQ(ads_->IsShowing(), forced.shows);
    EXPECT_EQ(overlays, forced.shows ? video + 1 : 0) << "told once a video shows, inside the call";
    EXPECT_TRUE(events_.empty()) << "events wait for Pump";
    std::vector<std::string> expected;
    if (*forced.event) expected.push_back(DefaultEvent(forced.event));
    // Closed with the whole countdown left, so Ready mode ends in a skip; Complete and Skip have
    // settled their outcome inside the show call.
    if (forced.shows) ads_->CloseVideo();
    EXPECT_EQ(Delivered(), expected) << "video " << video;
    EXPECT_EQ(ads_->IsRewardedVideoReady(), forced.ready) << "ready again at once";
  }
  Advance(100);
  EXPECT_EQ(ads_->IsRewardedVideoReady(), forced.ready);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, AdServiceModeTest,
    ::testing::Values(ForcedMode{"Ready", AdService::Mode::Ready, true, true, "skipped"},
                      ForcedMode{"None", AdService::Mode::None, false, false, ""},
                      ForcedMode{"Complete", AdService::Mode::Complete, true, false, "completed"},
                      ForcedMode{"Skip", AdService::Mode::Skip, true, false, "skipped"}),
    CaseName());

TEST_F(AdServiceTest, OnlySubscribedHandlersHearEventsAndOnlyOnPump) {
  Make(AdService::Mode::Complete);
  int late = 0;
  const AdService::SubscriptionId id =
      ads_->SubscribeCompleted([&](std::string_view, std::string_view) { ++late; });
  ads_->Initialize();
  ads_->ShowRewardedVideo();
  EXPECT_EQ(late, 0);
  // The event is already waiting when this handler leaves, and it still isn't called: Pump
  // delivers to those subscribed at that time.
  ads_->Unsubscribe(id);
  EXPECT_EQ(Delivered(), std::vector<std::string>{completed_});
  EXPECT_EQ(late, 0);

  // A handler that shows the next video: its event comes with the next Pump.
  ads_->SubscribeCompleted([&](std::string_view, std::string_view) { ads_->ShowRewardedVideo(); });
  ads_->ShowRewardedVideo();
  // The handler shows another video during this Pump. Pump must leave that event for the next
  // call; if it went on until nothing waited, the handler would keep it busy for ever.
  EXPECT_EQ(Delivered(), std::vector<std::string>{completed_});
  EXPECT_EQ(Delivered(), std::vector<std::string>{completed_});
}

}  // namespace
}  // namespace meteors::testing
