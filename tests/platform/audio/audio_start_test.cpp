/*
 * Starts a device whose library loads in the background and polls it as a window loop would. A
 * promise holds the load open, so the tests decide when it ends and can look at the time before,
 * during and after it. The load function works on the HeldLoad it came from, which therefore has
 * to outlive the AudioStart.
 */
#include "platform/audio/audio_start.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "platform/audio/audio_output.h"
#include "platform/audio/mixer_library.h"
#include "platform/base/log_capture.h"

namespace meteors {
namespace {

using testing::AudioOutput;

// A load that goes on until the test lets it end, noting the thread it ran on.
struct HeldLoad {
  std::promise<void> release;
  // Declared after `release`, whose future it takes over while the members are initialised.
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> calls{0};
  std::atomic<bool> returned{false};
  std::thread::id thread;

  AudioStart::Load Function() {
    return [this]() -> const MixerLibrary& {
      thread = std::this_thread::get_id();
      ++calls;
      released.wait();
      // Set last before returning, so that it shows the load ran to its end.
      returned = true;
      return MixerLibrary::Shared();
    };
  }
};

// Polls as the window loop does between frames until the device is there (or a few
// seconds have passed); how many of the polls said they made it.
int PollUntilOpened(AudioStart& start) {
  int made = 0;
  for (int poll = 0; poll < 5000 && !start.Device(); ++poll) {
    if (start.Poll()) ++made;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return made;
}

TEST(AudioStartTest, NoPollWaitsForTheLibraryWhichLoadsOnceOnAThreadOfItsOwn) {
  AudioOutput output;
  HeldLoad load;
  AudioStart start(load.Function());
  EXPECT_EQ(start.Device(), nullptr);
  // The load is released only further down, so a poll that waited for it would hang here.
  for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(start.Poll());
  EXPECT_EQ(start.Device(), nullptr) << "the load is still going on";

  load.release.set_value();
  EXPECT_EQ(PollUntilOpened(start), 1);
  ASSERT_NE(start.Device(), nullptr);
  EXPECT_TRUE(start.Device()->IsOpen());
  for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(start.Poll()) << "made once";
  EXPECT_EQ(load.calls, 1);
  EXPECT_NE(load.thread, std::this_thread::get_id());
}

TEST(AudioStartTest, AMissingLibraryLeavesTheRunSilentAfterOneLogLine) {
  AudioOutput output;
  // Static, because the load hands out a reference to it and its lambda captures nothing.
  static const MixerLibrary missing("libSDL2_mixer-not-there.so");
  LogCapture log;
  AudioStart start([]() -> const MixerLibrary& { return missing; });
  EXPECT_EQ(PollUntilOpened(start), 1);
  // A missing library still yields a device object, but one that is closed.
  ASSERT_NE(start.Device(), nullptr);
  EXPECT_FALSE(start.Device()->IsOpen());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("SDL_mixer cannot be loaded"), std::string::npos)
      << log.Lines()[0].text;
}

TEST(AudioStartTest, EndingDuringTheLoadWaitsForItAndOpensNothing) {
  HeldLoad load;
  // Outside the inner scope, so that the AudioStart is destroyed while this thread may still be
  // sleeping, before the release. Joining it first would end the load too early to test the wait.
  std::jthread releaser;
  {
    AudioStart start(load.Function());
    start.Poll();
    releaser = std::jthread([&load] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      load.release.set_value();
    });
  }
  EXPECT_TRUE(load.returned) << "the load ended before what it used went";
}

}  // namespace
}  // namespace meteors
