/*
 * Takes a window back from a WindowHost, destroys the host and then draws through the window, to
 * show that its renderer lives on with the new owner. Where no offscreen window can be opened, the
 * test is skipped with the reason.
 */
#include "platform/runtime/window_host.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/runtime/engine.h"
#include "platform/runtime/renderer.h"

namespace meteors {
namespace {

// SDL's offscreen video driver gives a GL window without a display.
std::unique_ptr<Window> OffscreenWindow(std::string& whyNot) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  std::unique_ptr<Window> window;
  try {
    window = std::make_unique<Window>(Window::Options{64, 48, "host test", false});
  } catch (const std::runtime_error& error) {
    whyNot = error.what();
  }
  // Reached on failure too, so windows opened later in this process do not inherit the offscreen
  // driver.
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  return window;
}

TEST(WindowHostTest, AReleasedWindowStaysOpenForItsOwnerAfterTheHostHasGone) {
#if defined(__SANITIZE_ADDRESS__)
  // Allocations made while this object lives are left out of the leak check.
  __lsan::ScopedDisabler driverAllocations;
#endif
  std::string whyNot;
  std::unique_ptr<Window> window = OffscreenWindow(whyNot);
  if (!window) GTEST_SKIP() << "no window: " << whyNot;
  Engine engine;
  auto host = std::make_unique<WindowHost>(engine, std::move(window), nullptr);
  host->Present();
  std::unique_ptr<Window> released = host->ReleaseWindow();
  ASSERT_NE(released, nullptr);
  host.reset();

  // The engine's screen keeps the window's width after the host is gone.
  EXPECT_EQ(engine.GetScreen().PixelWidth(), 64);
  ASSERT_NE(released->SdlRenderer(), nullptr);
  Renderer renderer(*released->SdlRenderer());
  renderer.DrawFrame(engine.GetWorld());
  EXPECT_EQ(SDL_RenderClear(released->SdlRenderer()), 0) << SDL_GetError();
  SDL_RenderPresent(released->SdlRenderer());
}

}  // namespace
}  // namespace meteors
