/*
 * Shows a video from a small template with a single streak, runs a number of frames and compares
 * the streak's place and alpha with values worked out by hand. The template is written before the
 * video starts, with the loop time of the case put into its JSON.
 */
#include "platform/services/ad_video_streak.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/assets/asset_folder.h"
#include "platform/services/ad_video_world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/case_name.h"

namespace meteors::testing {
namespace {

struct StreakCase {
  std::string name;
  float loopSeconds;
  int frames;  // watched, of AdVideoWorld::kFrame each
  Vec2 position;
  float alpha;
};

void PrintTo(const StreakCase& c, std::ostream* out) { *out << c.name; }

class AdVideoStreakTest : public ::testing::TestWithParam<StreakCase> {};

TEST_P(AdVideoStreakTest, GoesFromToAgainAndAgainFadingAtTheEnds) {
  const AssetFolder folder;
  folder.Write("templates/AdVideo.json", R"({
    "components": [{"type": "Canvas"}, {"type": "AdOverlay"}],
    "children": [{"name": "Streak", "components": [
      {"type": "RectTransform"}, {"type": "Image"},
      {"type": "AdVideoStreak", "from": [0, 0], "to": [100, -50], "loopSeconds": )" +
                                             std::to_string(GetParam().loopSeconds) + "}]}]}");
  AdVideoWorld video(folder.Path());
  video.ads.ShowRewardedVideo();
  // With 0 frames the loop is skipped, so that case checks the state ShowRewardedVideo() itself
  // leaves.
  for (int i = 0; i < GetParam().frames; ++i) video.Frame();
  const GameObject* streak = video.Shown()->FindChild("Streak");
  const Vec2 position = streak->GetComponent<RectTransform>()->anchoredPosition;
  EXPECT_NEAR(position.x, GetParam().position.x, 1e-3);
  EXPECT_NEAR(position.y, GetParam().position.y, 1e-3);
  EXPECT_NEAR(streak->GetComponent<Image>()->color.a, GetParam().alpha, 1e-3);
}

// Frames last 0.02 s, so 65 frames are 1.3 s, or 0.3 of the way through the second 1 s loop. That
// gives x = 0.3 * 100 = 30, y = 0.3 * -50 = -15 and alpha = sin(0.3 * pi) = 0.809. A loop time of
// 0 keeps the streak at its start.
INSTANTIATE_TEST_SUITE_P(
    Moments, AdVideoStreakTest,
    ::testing::Values(StreakCase{"HiddenAtTheStartWhenTheVideoStarts", 1, 0, {0, 0}, 0},
                      StreakCase{"AFifthIn", 1, 10, {20, -10}, 0.587785f},
                      StreakCase{"WhollyShownHalfway", 1, 25, {50, -25}, 1},
                      StreakCase{"AgainInTheSecondLoop", 1, 65, {30, -15}, 0.809017f},
                      StreakCase{"HiddenAtTheStartWithoutALoop", 0, 25, {0, 0}, 0}),
    CaseName());

}  // namespace
}  // namespace meteors::testing
