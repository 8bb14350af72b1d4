#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/child_process.h"

namespace meteors {

class Clock;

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
  // An opener still running this long after its start has handed the page over: some run
  // as long as the browser they started.
  static constexpr double kOpenerSeconds = 5;

  struct Setup {
    // A headless run opens nothing: web addresses go to the log instead.
    bool headless = false;
    // The game's own privacy policy, a page file among its assets: the one file opened.
    std::filesystem::path privacyPolicyPage;
    // The setting: a web page's address, or empty for the file address of the page.
    std::string privacyPolicyAddress;
    // The program and the arguments before the address.
    std::vector<std::string> browserOpener{kBrowserOpener};
  };

  // `clock` gives the unscaled time that bounds an opener's wait; it must outlive this.
  Application(const Clock& clock, Setup setup);

  void Quit() { quitRequested_ = true; }
  // Read by the frame loop after each frame.
  bool QuitRequested() const { return quitRequested_; }

  // The address the privacy control opens.
  const std::string& PrivacyPolicyAddress() const { return privacyPolicyAddress_; }

  // Hands the address, as one argument, to the browser opener started without a shell,
  // and does not wait. It opens web pages that WebAddress allows and the privacy policy's
  // page file (by a file address that canonicalises to it, handed over as the page's own
  // canonical address); nothing else. The outcome is one log line: a refusal, an opener
  // that cannot start or that ends in failure is an error line, and `failed` runs (at
  // once, or on the Pump that sees the opener's end).
  void OpenWebAddress(std::string_view address, std::function<void()> failed = nullptr);

  // Once per frame on the main thread: sees which openers have ended.
  void Pump();

  // This game is built for desktops; phones are where push messages would start.
  static constexpr bool IsMobilePlatform() { return false; }

 private:
  struct Opening {
    ChildProcess opener;
    std::string address;
    std::function<void()> failed;
    double handedOverAt = 0;
  };

  // The address to hand over, or "" after logging why the address is refused.
  std::string Accepted(std::string_view address) const;

  const Clock& clock_;
  Setup setup_;
  std::string privacyPolicyAddress_;
  std::vector<Opening> openings_;
  bool quitRequested_ = false;
};

}  // namespace meteors
