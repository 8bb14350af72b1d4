/*
 * Checks that LocalizedText writes its phrase into the Text beside it in the current language,
 * with a figure in the phrase's slot and the alignment mirrored for right-to-left. AddLabel builds
 * a label whose fields are set before activation, and the tests then change the language, the
 * figure or the visibility. Activation and ShowFigure on a visible label must show at once, while
 * changes of language or variable are checked after a frame.
 */
#include "screens/localized_text.h"

#include <gtest/gtest.h>

#include <string>

#include "core/integer_variable.h"
#include "platform/ui/text.h"
#include "screens/screens_world.h"
#include "support/case_name.h"

namespace meteors {
namespace {

class LocalizedTextTest : public ::testing::Test {
 protected:
  // The Text and its alignment are in place before LocalizedText is added, so the component can
  // take that alignment as the designed one. Without a variable the label has no figure until
  // ShowFigure is called.
  Text& AddLabel(std::string phrase, TextAnchor alignment, IntegerVariable* figure = nullptr) {
    GameObject& object = world.engine.GetWorld().CreateObject("Label");
    Text* text = object.AddComponent<Text>();
    text->alignment = alignment;
    object.SetActive(false);  // so that the phrase is set before it is created
    auto* localized = object.AddComponent<LocalizedText>();
    localized->phrase = std::move(phrase);
    localized->figureVariable = figure;
    object.SetActive(true);
    return *text;
  }

  Localization& Languages() { return world.services.GetLocalization(); }

  testing::ScreensWorld world;
};

TEST_F(LocalizedTextTest, ShowsThePhraseInTheCurrentLanguageAndFollowsAChange) {
  Text& text = AddLabel("PlayButton", TextAnchor::MiddleCenter);
  EXPECT_EQ(text.GetText(), Languages().Translate("PlayButton")) << "from its creation on";

  Languages().SetCurrentLanguage(Localization::kArabic);
  world.RunFrame();
  EXPECT_EQ(text.GetText(), Languages().Translate("PlayButton"));
  // Comparing with Translate alone would also pass if the language had never changed, so the
  // English wording is ruled out as well.
  EXPECT_NE(text.GetText(), "Play");

  Languages().SetCurrentLanguage(Localization::kEnglish);
  world.RunFrame();
  EXPECT_EQ(text.GetText(), "Play");
}

TEST_F(LocalizedTextTest, RightToLeftMirrorsTheHorizontalAlignment) {
  struct Case {
    TextAnchor designed;
    TextAnchor inArabic;
  };
  // Left and right swap while the vertical part stays, so UpperLeft becomes UpperRight; a centred
  // text has nothing to swap.
  for (const Case& c : {Case{TextAnchor::UpperLeft, TextAnchor::UpperRight},
                        Case{TextAnchor::MiddleRight, TextAnchor::MiddleLeft},
                        Case{TextAnchor::LowerCenter, TextAnchor::LowerCenter}}) {
    // The label must be created in a left-to-right language, so that the first check sees the
    // alignment unmirrored.
    Languages().SetCurrentLanguage(Localization::kEnglish);
    Text& text = AddLabel("CreditsButton", c.designed);
    EXPECT_EQ(text.alignment, c.designed);

    Languages().SetCurrentLanguage(Localization::kArabic);
    world.RunFrame();
    EXPECT_EQ(text.alignment, c.inArabic);

    Languages().SetCurrentLanguage(Localization::kEnglish);
    world.RunFrame();
    // The mirrored value must be worked out from the designed one; swapping whatever is there on a
    // change could leave the text on the wrong side.
    EXPECT_EQ(text.alignment, c.designed) << "back as designed";
  }
}

struct FigureCase {
  const char* name;
  std::string_view language;
  const char* phrase;
  int figure;
  const char* shown;
};

class LocalizedTextFigureTest : public LocalizedTextTest,
                                public ::testing::WithParamInterface<FigureCase> {};

TEST_P(LocalizedTextFigureTest, TheFigureTakesThePhrasesSlot) {
  const FigureCase& c = GetParam();
  Languages().SetCurrentLanguage(c.language);
  Text& text = AddLabel(c.phrase, TextAnchor::MiddleCenter);
  // No frame is run after this call, so the text has to be rewritten within it.
  text.GetComponent<LocalizedText>()->ShowFigure(c.figure);
  EXPECT_EQ(text.GetText(), c.shown);
}

// In "+-7" the plus belongs to the phrase and the minus to the figure, which keeps its sign. An
// empty phrase shows the bare figure, and a phrase without a slot is shown unchanged.
INSTANTIATE_TEST_SUITE_P(
    Figures, LocalizedTextFigureTest,
    ::testing::Values(
        FigureCase{"InEnglish", Localization::kEnglish, "TitleBest", 1234, "Best 1234"},
        FigureCase{"InArabic", Localization::kArabic, "TitleBest", 1234, "أفضل نتيجة 1234"},
        FigureCase{"Negative", Localization::kEnglish, "GiftStarsFigure", -7, "+-7"},
        FigureCase{"TheLongestInt", Localization::kEnglish, "StarsStillNeeded", 2147483647,
                   "Stars still needed: 2147483647"},
        FigureCase{"AloneWithoutAPhrase", Localization::kArabic, "", 56, "56"},
        FigureCase{"APhraseWithoutASlotIgnoresIt", Localization::kEnglish, "PlayButton", 9,
                   "Play"}),
    CaseName());

TEST_F(LocalizedTextTest, FollowsItsVariableWhileItShowsAndAgainWhenShownAnew) {
  IntegerVariable best;
  best.SetIntegerValue(40);
  Text& text = AddLabel("TitleBest", TextAnchor::MiddleCenter, &best);
  // Read without running a frame: the variable's value of 40 is already taken up on activation.
  EXPECT_EQ(text.GetText(), "Best 40");

  best.SetIntegerValue(75);
  world.RunFrame();
  EXPECT_EQ(text.GetText(), "Best 75");

  text.Object().SetActive(false);
  // Changed while the label is inactive, so the new value has to be fetched when it is shown
  // again, before any frame runs.
  best.SetIntegerValue(-2);
  text.Object().SetActive(true);
  EXPECT_EQ(text.GetText(), "Best -2");

  Languages().SetCurrentLanguage(Localization::kArabic);
  world.RunFrame();
  EXPECT_EQ(text.GetText(), "أفضل نتيجة -2") << "a change of language keeps the figure";
}

TEST_F(LocalizedTextTest, AFigureGivenWhileTheTextIsHiddenShowsWithIt) {
  GameObject& panel = world.engine.GetWorld().CreateObject("Panel");
  panel.SetActive(false);
  GameObject& object = world.engine.GetWorld().CreateObject("Label");
  // Under an inactive panel the label is not active in the hierarchy, so its components are added
  // without being shown.
  object.SetParent(&panel, false);
  Text* text = object.AddComponent<Text>();
  auto* localized = object.AddComponent<LocalizedText>();
  localized->phrase = "StarsStillNeeded";

  // The figure arrives before the component has ever been active and must be remembered until the
  // panel opens.
  localized->ShowFigure(38);
  panel.SetActive(true);
  EXPECT_EQ(text->GetText(), "Stars still needed: 38") << "never shown before";

  panel.SetActive(false);
  // Only the stored figure changes here; the Text keeps 38 until the panel is shown again.
  localized->ShowFigure(1);
  EXPECT_EQ(text->GetText(), "Stars still needed: 38") << "left alone while hidden";
  panel.SetActive(true);
  EXPECT_EQ(text->GetText(), "Stars still needed: 1");
}

}  // namespace
}  // namespace meteors
