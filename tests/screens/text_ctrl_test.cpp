/*
 * Runs a TextCtrl in a bare engine, without any scene, and checks that each frame puts the Arabic
 * name of the language back into the label it points at.
 */
#include "screens/text_ctrl.h"

#include <gtest/gtest.h>

#include "platform/runtime/engine.h"
#include "platform/ui/text.h"

namespace meteors {
namespace {

TEST(TextCtrlTest, EveryFrameTheLabelNamesTheArabicLanguageInArabic) {
  Engine engine;
  GameObject& object = engine.GetWorld().CreateObject("Arabic Label");
  Text* text = object.AddComponent<Text>();
  object.AddComponent<TextCtrl>()->mytxt = text;

  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(text->GetText(), "اللغة العربية ");

  // Overwriting the label between frames tells a component that writes every frame from one that
  // writes only once.
  text->SetText("Arabic");
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(text->GetText(), "اللغة العربية ") << "whatever else wrote to it";
}

}  // namespace
}  // namespace meteors
