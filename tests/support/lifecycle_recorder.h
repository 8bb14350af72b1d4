#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/type_builder.h"
#include "platform/runtime/engine.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace meteors::testing {

// A component that writes each handler call as "label.Handler" into the recorder log in
// force, if any, then runs the action set for that handler, if any. Its operation "Ping",
// callable by name, writes "label.Ping".
class Recorder : public Component {
 public:
  using Action = std::function<void(Recorder&)>;

  static void Describe(TypeBuilder<Recorder>& type) { type.Operation<&Recorder::Ping>("Ping"); }

  static inline std::vector<std::string>* log = nullptr;

  std::string label = "?";
  Action onCreate, onEnable, onDisable, onStart, onFrame, onPhysicsStep, onDestroy, onPing;

  void Ping() { Note("Ping", onPing); }

  void OnCreate() override { Note("Create", onCreate); }
  void OnEnable() override { Note("Enable", onEnable); }
  void OnDisable() override { Note("Disable", onDisable); }
  void OnStart() override { Note("Start", onStart); }
  void OnFrame() override { Note("Frame", onFrame); }
  void OnPhysicsStep() override { Note("Physics", onPhysicsStep); }
  void OnDestroy() override { Note("Destroy", onDestroy); }

  void Write(std::string_view text) const {
    if (log) log->push_back(label + "." + std::string(text));
  }

 private:
  void Note(std::string_view handler, const Action& action) {
    Write(handler);
    if (action) action(*this);
  }
};

inline const TypeRegistration<Recorder> recorderRegistration;

// What every recorder writes while this log lives, in order.
class RecorderLog {
 public:
  RecorderLog() { Recorder::log = &lines_; }
  ~RecorderLog() { Recorder::log = nullptr; }
  RecorderLog(const RecorderLog&) = delete;
  RecorderLog& operator=(const RecorderLog&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  // An entry of something that is not a recorder (a stand-in host, a service listener).
  void Write(std::string entry) { lines_.push_back(std::move(entry)); }

  // The log so far, emptied.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(lines_);
    return taken;
  }

  // The entries of these handlers only ("Create", "Frame"...), in order.
  std::vector<std::string> Only(std::initializer_list<std::string_view> handlers) const {
    std::vector<std::string> kept;
    for (const std::string& entry : lines_) {
      const std::string_view handler = std::string_view(entry).substr(entry.find('.') + 1);
      if (std::find(handlers.begin(), handlers.end(), handler) != handlers.end()) {
        kept.push_back(entry);
      }
    }
    return kept;
  }

  // The entries written by one label, in order.
  std::vector<std::string> Of(std::string_view label) const {
    std::vector<std::string> kept;
    for (const std::string& entry : lines_) {
      if (std::string_view(entry).substr(0, entry.find('.')) == label) kept.push_back(entry);
    }
    return kept;
  }

 private:
  std::vector<std::string> lines_;
};

// An engine of its own for every test, with the recorder log and helpers that build
// objects and step frames.
class LifecycleTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  // A detached object (no handler runs) with one recorder per label, in order.
  static std::unique_ptr<GameObject> Detached(std::string name,
                                              std::initializer_list<std::string> labels = {}) {
    auto object = std::make_unique<GameObject>(std::move(name));
    for (const std::string& label : labels) AddRecorder(*object, label);
    return object;
  }

  // The label is set before the recorder joins, so its first handlers log under it.
  static Recorder& AddRecorder(GameObject& object, std::string label) {
    auto recorder = std::make_unique<Recorder>();
    recorder->label = std::move(label);
    return *object.AddComponent(std::move(recorder));
  }

  // A new root object in the world, each recorder added (and created) in order.
  GameObject& Spawn(std::string name, std::initializer_list<std::string> labels = {}) {
    return world_.Adopt(Detached(std::move(name), labels));
  }

  void Frames(int count, double seconds = kFrame) {
    for (int i = 0; i < count; ++i) engine_.RunFrame(seconds);
  }

  std::vector<std::string> Take() { return log_.Take(); }
  std::vector<std::string> Only(std::initializer_list<std::string_view> handlers) const {
    return log_.Only(handlers);
  }
  std::vector<std::string> Of(std::string_view label) const { return log_.Of(label); }

  Engine engine_;
  World& world_ = engine_.GetWorld();
  // Last, so that it stops listening before the engine's teardown runs any handler.
  RecorderLog log_;
};

}  // namespace meteors::testing
