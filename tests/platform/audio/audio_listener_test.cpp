/*
 * Writes volumes inside and outside the range with no device open and reads each one back from the
 * static listener.
 */
#include "platform/audio/audio_listener.h"

#include <gtest/gtest.h>

#include <limits>

namespace meteors {
namespace {

TEST(AudioListenerTest, KeepsItsVolumeInsideZeroToOneWithoutADevice) {
  struct Case {
    float written;
    float kept;
  };
  // NaN compares false with both bounds, so it gets a case of its own and must end at 0.
  for (const Case& c : {Case{0, 0}, Case{0.25f, 0.25f}, Case{1, 1}, Case{1.5f, 1}, Case{-0.5f, 0},
                        Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
    AudioListener::SetVolume(c.written, nullptr);
    EXPECT_EQ(AudioListener::Volume(), c.kept) << "written " << c.written;
  }
  AudioListener::SetVolume(1, nullptr);
}

}  // namespace
}  // namespace meteors
