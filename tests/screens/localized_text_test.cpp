/*
 * Puts labels in a world and switches the language to see their text and alignment follow. A label
 * is filled in when it is created, and later changes reach it in the next frame, hence the
 * RunFrame after each switch of an existing label.
 */
#include "screens/localized_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/text.h"
#include "screens/screens_world.h"

namespace meteors {
namespace {

class LocalizedTextTest : public ::testing::Test {
 protected:
  Text& AddLabel(std::string phrase, TextAnchor alignment) {
    GameObject& object = world.engine.GetWorld().CreateObject("Label");
    Text* text = object.AddComponent<Text>();
    // Set before LocalizedText is added, so the component finds the designed alignment when it is
    // created.
    text->alignment = alignment;
    object.SetActive(false);  // so that the phrase is set before it is created
    object.AddComponent<LocalizedText>()->phrase = std::move(phrase);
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
  // Without this the test would also pass if the Arabic lookup gave back the English word.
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
  for (const Case& c : {Case{TextAnchor::UpperLeft, TextAnchor::UpperRight},
                        Case{TextAnchor::MiddleRight, TextAnchor::MiddleLeft},
                        Case{TextAnchor::LowerCenter, TextAnchor::LowerCenter}}) {
    // The label has to be created in English, so that its alignment starts out as designed and not
    // mirrored.
    Languages().SetCurrentLanguage(Localization::kEnglish);
    Text& text = AddLabel("CreditsButton", c.designed);
    EXPECT_EQ(text.alignment, c.designed);

    Languages().SetCurrentLanguage(Localization::kArabic);
    world.RunFrame();
    EXPECT_EQ(text.alignment, c.inArabic);

    Languages().SetCurrentLanguage(Localization::kEnglish);
    world.RunFrame();
    // UpperLeft goes to UpperRight and back; a mirror applied once too often or left in place
    // would show here. Centred anchors have no side to swap.
    EXPECT_EQ(text.alignment, c.designed) << "back as designed";
  }
}

}  // namespace
}  // namespace meteors
