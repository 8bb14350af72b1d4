#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/engine.h"
#include "platform/services/platform_services.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layout.h"
#include "support/services_in_world.h"
#include "support/test_services_setup.h"

namespace meteors::testing {

// An engine with a portrait screen and helpers that build a UI in code and touch it.
class UiWorld : public ::testing::Test {
 protected:
  // One physics step a frame, so that every frame shows its touches.
  static constexpr double kFrame = Clock::kPhysicsStep;

  UiWorld() { SetScreen(540, 960); }

  void SetScreen(int width, int height) { engine.GetScreen().Resize(width, height); }
  Vec2 ScreenSize() {
    const Screen& screen = engine.GetScreen();
    return {static_cast<float>(screen.PixelWidth()), static_cast<float>(screen.PixelHeight())};
  }

  GameObject& AddCanvas(std::string name = "Canvas", Vec2 reference = {540, 960},
                        float match = 0.5f) {
    GameObject& object = engine.GetWorld().CreateObject(std::move(name));
    auto* canvas = object.AddComponent<Canvas>();
    canvas->referenceResolution = reference;
    canvas->matchWidthOrHeight = match;
    return object;
  }

  // A child of `parent` pinned at its centre with the given size and offset.
  GameObject& AddElement(GameObject& parent, std::string name, Vec2 size, Vec2 position = {0, 0}) {
    GameObject& object = engine.GetWorld().CreateObject(std::move(name));
    object.SetParent(&parent, false);
    auto* rect = object.AddComponent<RectTransform>();
    rect->sizeDelta = size;
    rect->anchoredPosition = position;
    return object;
  }

  Button& AddButton(GameObject& parent, std::string name, Vec2 size, Vec2 position = {0, 0}) {
    GameObject& object = AddElement(parent, std::move(name), size, position);
    object.AddComponent<Image>();
    return *object.AddComponent<Button>();
  }

  UiRect RectOf(const GameObject& object) {
    return UiLayout::ScreenRect(object, ScreenSize()).value();
  }
  Vec2 CenterOf(const GameObject& object) { return RectOf(object).Center(); }

  void Frame() { engine.RunFrame(kFrame); }
  // A finger down at `press`, then up at `release` one frame later.
  void Tap(Vec2 press, Vec2 release, int finger = 0) {
    engine.GetInput().Press(finger, press);
    Frame();
    engine.GetInput().Release(finger, release);
    Frame();
  }
  void Tap(Vec2 point) { Tap(point, point); }
  void Tap(const GameObject& object) { Tap(CenterOf(object)); }

  Engine engine;
  SettingsStore store = SettingsStore::InMemory();
  PlatformServices services{store, engine.GetClock(), TestServicesSetup()};
  ServicesInWorld servicesInWorld{engine, services};
};

}  // namespace meteors::testing
