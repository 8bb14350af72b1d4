#pragma once

#include <memory>
#include <string>

namespace meteors {

// The handle of a scene load: how far it is and whether it is done. Copies follow the same
// load; a default handle follows none (progress 0, never done). Read it on the main
// thread, where the loader moves it on once a frame.
//
// Progress rises from 0 and stops at 0.9 once the scene's data is in; done turns true,
// and progress 1, only once the new scene is the active one.
class AsyncOperation {
 public:
  static constexpr float kDataLoaded = 0.9f;

  AsyncOperation() = default;

  float Progress() const { return state_ ? state_->progress : 0; }
  bool IsDone() const { return state_ && state_->done; }
  // The scene it loads; "" for a default handle.
  const std::string& SceneName() const {
    static const std::string none;
    return state_ ? state_->sceneName : none;
  }
  bool operator==(const AsyncOperation& other) const { return state_ == other.state_; }

 private:
  friend class SceneLoader;

  struct State {
    std::string sceneName;
    float progress = 0;
    bool done = false;
  };

  explicit AsyncOperation(std::shared_ptr<State> state) : state_(std::move(state)) {}

  std::shared_ptr<State> state_;
};

}  // namespace meteors
