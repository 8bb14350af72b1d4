/*
 * Taps the buttons of the level's menus with a finger of its own and quits the application once a
 * lost game has nothing left to tap. Each frame either lifts the finger of the last tap or finds
 * which menu shows, waits out the reading time and hands over to the pause or the game-over
 * handling. A tap only presses and leaves the lift to the next Feed, so Feed must keep being
 * called; since_ carries the waiting time from frame to frame.
 */
#include "app/bot_menu_driver.h"

#include <string_view>

#include "level/game_manager.h"
#include "level/game_over_menu_controller.h"
#include "platform/input/input.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/services/application.h"
#include "platform/services/platform_services.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_layout.h"

namespace meteors {

namespace {

// The menus' buttons are known by what they do, as the menus' data binds them.
constexpr std::string_view kResumeOperation = "PauseGamePlay";
constexpr std::string_view kReplayOperation = "ReplayButton";

// Clear of the fingers that throw meteors, which count up from 1.
constexpr int kFirstMenuFinger = 1 << 20;

// The frames' unscaled times are sums of frame lengths; a hair's tolerance keeps a wait
// from slipping a frame.
constexpr double kTimeTolerance = 1e-9;

// Climbs the parents from `object`, so a hit on a child of `root` counts, as does `root` itself. A
// null `object` gives false.
bool Within(const GameObject* object, const GameObject& root) {
  for (; object; object = object->Parent()) {
    if (object == &root) return true;
  }
  return false;
}

}  // namespace

BotMenuDriver::BotMenuDriver(Engine& engine, PlatformServices& services)
    : engine_(engine),
      application_(services.GetApplication()),
      ads_(services.GetAds()),
      finger_(kFirstMenuFinger) {}

void BotMenuDriver::Feed(Input& input, const GameManager* manager, double unscaledTime) {
  // The lift takes a Feed call of its own, at the place of the press, and no menu is read in that
  // call.
  if (fingerDown_) {
    input.Release(finger_, fingerAt_);
    fingerDown_ = false;
    return;
  }
  if (manager && manager->ExtraLivesGranted() > 0) wentOn_ = true;
  const LevelMenu menu = ShownMenu(manager);
  // A change of menu restarts the wait: a menu first seen at 10.0 s is not tapped before 11.0 s,
  // and as a tap sets since_ too, the next one comes at 12.0 s or later.
  if (menu != menu_) {
    menu_ = menu;
    since_ = unscaledTime;
  }
  // A video on screen is watched to its end; the menu is read again after it.
  if (ads_.IsShowing()) since_ = unscaledTime;
  if (menu == LevelMenu::None || ads_.IsShowing()) return;
  if (unscaledTime - since_ < kReadSeconds - kTimeTolerance) return;
  if (menu == LevelMenu::Pause) {
    OnPauseMenu(input, *manager, unscaledTime);
  } else {
    OnGameOverMenu(input, *manager, unscaledTime);
  }
}

void BotMenuDriver::OnPauseMenu(Input& input, const GameManager& manager, double unscaledTime) {
  if (const Button* resume = ButtonCalling(*manager.pauseMenu, kResumeOperation)) {
    Tap(input, *resume, unscaledTime);
  }
}

void BotMenuDriver::OnGameOverMenu(Input& input, const GameManager& manager, double unscaledTime) {
  const GameObject& menu = *manager.GameOverMenuObject();
  const auto* controller = menu.GetComponentInChildren<GameOverMenuController>();
  const Button* video = controller ? controller->watchVideoBtn.Get() : nullptr;
  if (video && video->IsPressable()) {
    Tap(input, *video, unscaledTime);
    return;
  }
  if (!wentOn_) {
    if (const Button* replay = ButtonCalling(menu, kReplayOperation)) {
      // Only a tap that went through spends the replay. A refused one leaves wentOn_ false, so the
      // next frame tries again.
      wentOn_ = Tap(input, *replay, unscaledTime);
      return;
    }
  }
  // since_ also moves while a video shows, so after one the wait counts from the video's end.
  if (unscaledTime - since_ >= kGameOverSeconds - kTimeTolerance) application_.Quit();
}

bool BotMenuDriver::Tap(Input& input, const Button& button, double unscaledTime) {
  const Screen& screen = engine_.GetScreen();
  const Vec2 screenSize{static_cast<float>(screen.PixelWidth()),
                        static_cast<float>(screen.PixelHeight())};
  const std::optional<UiRect> rect = UiLayout::ScreenRect(button.Object(), screenSize);
  if (!rect) return false;
  const Vec2 centre = rect->Center();
  if (!Within(engine_.GetUi().TargetAt(centre), button.Object())) return false;
  ++finger_;
  input.Press(finger_, centre);
  fingerDown_ = true;
  fingerAt_ = centre;
  since_ = unscaledTime;
  return true;
}

Button* BotMenuDriver::ButtonCalling(const GameObject& root, std::string_view operation) {
  buttons_.clear();
  root.GetComponentsInChildren(buttons_);
  for (Button* button : buttons_) {
    // One click may make several calls; a single match is enough, and a call without an operation
    // is passed over.
    for (const ResponseCall& call : button->onClick.calls) {
      if (call.operation && call.operation->Name() == operation) return button;
    }
  }
  return nullptr;
}

}  // namespace meteors
