/*
 * Each Poll advances one step: start the load, check on it, then make the device and keep it
 * updated.
 */
#include "platform/audio/audio_start.h"

#include <chrono>
#include <utility>

#include "platform/audio/mixer_library.h"

namespace meteors {

AudioStart::AudioStart(Load load) : load_(std::move(load)) {}

bool AudioStart::Poll() {
  if (device_) {
    device_->Update();
    return false;
  }
  if (!loading_.valid()) {
    loading_ = std::async(std::launch::async, [this] { return &load_(); });
    return false;
  }
  if (loading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  // get() leaves the future invalid, but device_ is tested first, so no second load starts.
  device_.emplace(*loading_.get());
  return true;
}

}  // namespace meteors
