/*
 * Decides which addresses may be opened, hands them to a browser program and follows that program
 * to its end. OpenWebAddress passes the text through Accepted, starts the opener and queues it in
 * openings_; Pump later polls the queue, logs each result and runs the failure callbacks. Without
 * regular Pump calls, ended openers stay in the queue and their failures go unreported.
 */
#include "platform/services/application.h"

#include <optional>
#include <utility>

#include "platform/base/log.h"
#include "platform/base/web_address.h"
#include "platform/services/child_process.h"
#include "platform/time/clock.h"

namespace meteors {

namespace fs = std::filesystem;

namespace {

// The setting wins over the page file, and with neither the address is empty. weakly_canonical
// accepts a page that does not exist, so a missing file still yields an address here and is
// refused only in Accepted.
std::string DefaultPrivacyPolicyAddress(const Application::Setup& setup) {
  if (!setup.privacyPolicyAddress.empty()) return setup.privacyPolicyAddress;
  if (setup.privacyPolicyPage.empty()) return "";
  std::error_code error;
  const fs::path page = fs::weakly_canonical(setup.privacyPolicyPage, error);
  return error ? "" : WebAddress::OfFile(page);
}

}  // namespace

// Reads the member setup_, not the moved-from parameter; this relies on setup_ being declared
// before privacyPolicyAddress_.
Application::Application(const Clock& clock, Setup setup)
    : clock_(clock),
      setup_(std::move(setup)),
      privacyPolicyAddress_(DefaultPrivacyPolicyAddress(setup_)) {}

std::string Application::Accepted(std::string_view address) const {
  // The refused text itself stays out of the log: it may hold control characters.
  if (WebAddress::IsFile(address)) {
    std::error_code error;
    // Unlike weakly_canonical, canonical fails when the file does not exist, so a missing page is
    // caught here.
    const fs::path page = fs::canonical(setup_.privacyPolicyPage, error);
    if (error) {
      Log::Error("not opening a file address: the game's own page is missing");
      return "";
    }
    const std::optional<fs::path> file = WebAddress::FileOf(address);
    // Both sides are canonical, so a different spelling of the page, through ".." or a symbolic
    // link, still matches.
    if (!file || fs::weakly_canonical(*file, error) != page || error) {
      Log::Error("not opening a file address: only the game's own page is opened");
      return "";
    }
    return WebAddress::OfFile(page);
  }
  if (const std::string refusal = WebAddress::Refusal(address); !refusal.empty()) {
    Log::Error("not opening a web address: " + refusal);
    return "";
  }
  return std::string(address);
}

void Application::OpenWebAddress(std::string_view address, std::function<void()> failed) {
  std::string accepted = Accepted(address);
  if (accepted.empty()) {
    if (failed) failed();
    return;
  }
  // This counts as neither success nor failure: `failed` is not called and nothing is queued for
  // Pump.
  if (setup_.headless) {
    Log::Info("headless run: not opening the web address " + accepted);
    return;
  }
  std::vector<std::string> argv = setup_.browserOpener;
  argv.push_back(accepted);
  std::string error;
  std::optional<ChildProcess> opener = ChildProcess::Start(argv, error);
  if (!opener) {
    Log::Error("cannot open the web address " + accepted + ": " + error);
    if (failed) failed();
    return;
  }
  openings_.push_back(
      {std::move(*opener), std::move(accepted), std::move(failed), clock_.UnscaledTime()});
}

void Application::Pump() {
  // Called after the walk: a failure handler may open another address.
  std::vector<std::function<void()>> failures;
  std::erase_if(openings_, [&](Opening& opening) {
    const std::optional<int> status = opening.opener.Poll();
    if (!status) {
      // An opener started at 10.0 s is kept while it runs until 15.0 s, then detached so it can go
      // on without us.
      if (clock_.UnscaledTime() - opening.handedOverAt < kOpenerSeconds) return false;
      opening.opener.Detach();
    }
    // A detached opener has no status and counts as success through the 0 default. The else branch
    // may therefore dereference status: only a real, nonzero one gets there.
    if (status.value_or(0) == 0) {
      Log::Info("opened the web address " + opening.address);
    } else {
      Log::Error("cannot open the web address " + opening.address + ": " +
                 setup_.browserOpener.front() + " ended with status " + std::to_string(*status));
      if (opening.failed) failures.push_back(std::move(opening.failed));
    }
    return true;
  });
  for (const std::function<void()>& failure : failures) failure();
}

}  // namespace meteors
