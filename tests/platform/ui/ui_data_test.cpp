/*
 * Drives UI that comes from JSON: button calls written in data must reach the right components,
 * copies of one template must stay apart, and a bad value must stop the load with a useful
 * message. The tests read a scene or template through an AssetLibrary, and the first two put it in
 * the world, tap a button and check component state or the log. ClickProbe reports into that log
 * through a static pointer, which the fixture sets and clears around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "click_probe.h"
#include "platform/assets/asset_folder.h"
#include "platform/assets/asset_library.h"
#include "platform/data/data_error.h"
#include "platform/runtime/scene_activation.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui_world.h"

namespace meteors::testing {
namespace {

using Log = std::vector<std::string>;

class UiDataTest : public UiWorld {
 protected:
  // The pointer is static and outlives the fixture, so the destructor clears it; its body runs
  // before the log member is destroyed.
  UiDataTest() { ClickProbe::log = &log; }
  ~UiDataTest() override { ClickProbe::log = nullptr; }

  // Builds the path by walking up the parents, giving for example Canvas/Status, and compares it
  // whole. Inactive objects are not visited, the first match wins, and a miss throws so that
  // callers may use the reference unchecked.
  GameObject& Find(const std::string& path) {
    GameObject* found = nullptr;
    engine.GetWorld().ForEachActiveObject([&](GameObject& object) {
      std::string name = object.Name();
      for (GameObject* p = object.Parent(); p; p = p->Parent()) name = p->Name() + "/" + name;
      if (name == path && !found) found = &object;
    });
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
  }

  Log log;
  AssetFolder folder;
};

TEST_F(UiDataTest, TheSandboxSceneButtonRunsItsDataBoundCalls) {
  AssetLibrary library(METEORS_ASSETS_DIR);
  ActivateScene(engine, library.ReadScene("UiSandbox"));
  Text& status = *Find("Canvas/Status").GetComponent<Text>();
  Slider& progress = *Find("Canvas/Progress").GetComponent<Slider>();
  EXPECT_EQ(progress.Value(), 0.6f);
  EXPECT_EQ(Find("Canvas/Arabic Label").GetComponent<Text>()->alignment, TextAnchor::MiddleCenter);
  const std::string before = status.text;

  // The tap lands on the button's child, so the touch has to reach the button above it.
  Tap(Find("Canvas/Play Button/Label"));
  EXPECT_NE(status.text, before);
  EXPECT_EQ(status.text, "Clicked: تم");
  EXPECT_EQ(progress.Value(), 1);
}

TEST_F(UiDataTest, ACopiedMenuTemplateClosesItsOwnPanelAndKeepsNoRunTimeHandlers) {
  folder.Write("templates/Menu.json", R"({"name": "Menu",
    "components": [{"type": "RectTransform", "sizeDelta": [300, 300]},
                   {"type": "ClickProbe", "label": "menu"}],
    "children": [
      {"name": "Notice", "components": [{"type": "RectTransform", "anchoredPosition": [0, 100]}]},
      {"name": "Close", "components": [
        {"type": "RectTransform", "sizeDelta": [80, 40]},
        {"type": "Image"},
        {"type": "Button", "interactable": true, "pressedColor": "#808080", "onClick": [
          {"object": "Menu", "component": "ClickProbe", "operation": "ClosePanel",
           "argument": "Menu/Notice"},
          {"object": "Menu", "component": "ClickProbe", "operation": "Disable",
           "argument": "Menu/Close"}]}]}]})");
  AssetLibrary library(folder.Path());
  const Template& menu = library.GetTemplate("Menu");
  GameObject& canvas = AddCanvas();
  GameObject& first = engine.GetWorld().Instantiate(menu, std::nullopt, std::nullopt, &canvas);
  // At 300 up and 300 down, two menus 300 tall lie 300 apart and cannot cover each other.
  first.GetComponent<RectTransform>()->anchoredPosition = {0, 300};
  Button& firstClose = *first.FindChild("Close")->GetComponent<Button>();
  // Only the first copy gets this handler, before the second is made from the same template; its
  // line must be missing from the log.
  firstClose.AddClickHandler([this] { log.push_back("run time"); });
  GameObject& second = engine.GetWorld().Instantiate(menu, std::nullopt, std::nullopt, &canvas);
  second.GetComponent<RectTransform>()->anchoredPosition = {0, -300};
  // The template labels the probe "menu", so a call that strayed to the first copy would log a
  // different prefix.
  second.GetComponent<ClickProbe>()->label = "second";

  Tap(*second.FindChild("Close"));
  EXPECT_EQ(log, (Log{"second.ClosePanel(Notice)", "second.Disable(Close)"}));
  EXPECT_FALSE(second.FindChild("Notice")->ActiveSelf());
  EXPECT_TRUE(first.FindChild("Notice")->ActiveSelf());
  EXPECT_FALSE(second.FindChild("Close")->GetComponent<Button>()->interactable);
  // Hex 80 is 128, so each channel is 128 / 255; with no alpha digits given, alpha is 1.
  EXPECT_EQ(firstClose.pressedColor, (Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}));
}

TEST_F(UiDataTest, BadUiDataStopsTheLoadNamingThePlace) {
  // "Centre" is no accepted alignment; the message must name the field and also a value that would
  // have worked.
  folder.Write("scenes/Bad.json", R"({"objects": [{"name": "Canvas", "components": [
    {"type": "Canvas"}], "children": [{"name": "Label", "components": [
    {"type": "Text", "alignment": "Centre"}]}]}]})");
  AssetLibrary library(folder.Path());
  try {
    library.ReadScene("Bad");
    FAIL() << "no error";
  } catch (const DataError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("alignment"), std::string::npos) << message;
    EXPECT_NE(message.find("MiddleCenter"), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace meteors::testing
