#include "platform/services/application.h"

#include <optional>
#include <string>

#include "platform/base/log.h"
#include "platform/services/child_process.h"
#include "platform/services/web_address.h"

namespace meteors {

bool Application::OpenWebAddress(std::string_view address) {
  const std::string refusal = WebAddress::Refusal(address);
  if (!refusal.empty()) {
    // The refused text itself stays out of the log: it may hold control characters.
    Log::Error("not opening a web address: " + refusal);
    return false;
  }
  const std::string shown(address);
  if (headless_) {
    Log::Info("headless run: not opening the web address " + shown);
    return true;
  }
  std::string error;
  std::optional<ChildProcess> opener = ChildProcess::Start({kBrowserOpener, shown}, error);
  if (!opener) {
    Log::Error("cannot open the web address " + shown + ": " + error);
    return false;
  }
  opener->Detach();
  Log::Info("opening the web address " + shown);
  return true;
}

}  // namespace meteors
