/*
 * Checks the labels of a video against the language set when it starts, using a small template
 * with a badge and a countdown. The language is switched while the video plays to show that the
 * badge does not follow it.
 */
#include "platform/services/ad_video_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/assets/asset_folder.h"
#include "platform/services/ad_video_world.h"
#include "platform/ui/text.h"
#include "support/case_name.h"

namespace meteors::testing {
namespace {

struct LabelCase {
  std::string_view language;
  std::string badge;
  std::string countdown;  // with 5 seconds left
};

void PrintTo(const LabelCase& c, std::ostream* out) { *out << c.language; }

class AdVideoTextTest : public ::testing::TestWithParam<LabelCase> {
 protected:
  AdVideoTextTest() {
    // The members, video among them, are built before this body runs. Writing the template this
    // late works because it is read only when a video shows.
    folder.Write("templates/AdVideo.json", R"({
      "components": [{"type": "Canvas"}, {"type": "AdOverlay"}],
      "children": [
        {"name": "Badge", "components": [
          {"type": "Text", "text": "designed"}, {"type": "AdVideoText", "phrase": "AdBadge"}]},
        {"name": "Countdown", "components": [
          {"type": "Text"}, {"type": "AdVideoText", "phrase": "AdRewardCountdown"}]}]})");
  }

  std::string Label(std::string_view name) {
    return video.Shown()->FindChild(name)->GetComponent<Text>()->GetText();
  }

  // The folder has to be declared before video, which takes its path while being built.
  const AssetFolder folder;
  AdVideoWorld video{folder.Path()};
};

TEST_P(AdVideoTextTest, ShowsItsPhraseInTheLanguageOfTheVideosStart) {
  video.localization.SetCurrentLanguage(GetParam().language);
  video.ads.ShowRewardedVideo();
  // No frame has run yet, so starting the video must itself have replaced the text "designed".
  EXPECT_EQ(Label("Badge"), GetParam().badge) << "from the start, over the designed text";
  EXPECT_EQ(Label("Countdown"), GetParam().countdown);

  const std::string_view other = GetParam().language == Localization::kEnglish
                                     ? Localization::kArabic
                                     : Localization::kEnglish;
  video.localization.SetCurrentLanguage(other);
  // The frame gives the label a chance to change, without which the check below would prove
  // little.
  video.Frame();
  EXPECT_EQ(Label("Badge"), GetParam().badge) << "the video keeps its language";
}

// These cases have no name field, so CaseName is pointed at the language instead.
INSTANTIATE_TEST_SUITE_P(Languages, AdVideoTextTest,
                         ::testing::Values(LabelCase{Localization::kEnglish, "Ad", "Reward in 5"},
                                           LabelCase{Localization::kArabic, "إعلان",
                                                     "المكافأة بعد 5"}),
                         CaseName(&LabelCase::language));

}  // namespace
}  // namespace meteors::testing
