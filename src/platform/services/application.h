#pragma once

#include <string_view>

namespace meteors {

// What the game asks of the application around it: to quit, to open a web page, and
// whether it runs on a phone. Log lines go through Log.
//
// Quit does not stop anything inside the call: the frame that asked finishes (drawing
// included), then the loop that drives the frames ends the run, and the scenes close,
// which runs every disabled handler as at any application end.
//
// Meant for the main thread.
class Application {
 public:
  // The system program that hands a web address to the user's browser.
  static constexpr const char* kBrowserOpener = "xdg-open";

  // A headless run opens nothing: web addresses go to the log instead.
  explicit Application(bool headless) : headless_(headless) {}

  void Quit() { quitRequested_ = true; }
  // Read by the frame loop after each frame.
  bool QuitRequested() const { return quitRequested_; }

  // Hands the address to the browser without waiting, if WebAddress allows it. A refused
  // address, or an opener that cannot start, is an error line in the log and false.
  bool OpenWebAddress(std::string_view address);

  // This game is built for desktops; phones are where push messages would start.
  static constexpr bool IsMobilePlatform() { return false; }

 private:
  bool headless_;
  bool quitRequested_ = false;
};

}  // namespace meteors
