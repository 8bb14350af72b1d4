#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "app/json_line.h"
#include "app/level_figures.h"
#include "platform/base/log.h"

namespace meteors {

class Engine;
class GameObject;
class SpriteRenderer;

// The trace of a run, JSON Lines. After every `every`-th frame a frame record:
//   {"frame","time","levelTime","timeScale","scene","screen":[w,h],"camera":{"x","y","size"},
//    "tutorialScenario","panel",
//    "score","wave","levelStars","totalStars","extraLives","menu",
//    "objects":[{"id","name","tag","layer","active","x","y","rot","scale","sprite","alpha"}]}
// listing each object active in the hierarchy whose tag is not "Untagged", in search order,
// with world positions. The camera is the main camera's, or the default view when the scene
// has none; "tutorialScenario" is the order of the tutorial's running scenario (-1 outside
// the tutorial) and "panel" whether its instruction panel shows; the figures are those of
// SetFigures (0 without). Of the enabled sprite renderers
// on the object and its active descendants, "sprite" is the picture of the first that has
// one, the object's own before its children's (or ""), and "alpha" the lowest colour alpha
// (1 with none).
// Events are written as they happen: {"event":"scene","name"}, {"event":"log","level","text"}
// and {"event":"store","key","value"}.
//
// Frame records are written from the main thread; events may come from any thread (the log
// is written from others), so every write takes a lock. Lines are built in buffers kept
// from line to line.
class TraceWriter {
 public:
  // nullptr, with `error` set to the reason, when the file cannot be opened.
  static std::unique_ptr<TraceWriter> Open(const std::string& path, long every, std::string& error);
  ~TraceWriter();
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  // Call after each frame; writes the record when the frame number is a multiple of
  // `every`.
  void FrameEnded(Engine& engine);
  // Where the frame records read the figures of play; `figures` outlives the trace's frames.
  void SetFigures(const LevelFigures& figures) { figures_ = &figures; }

  void WriteScene(std::string_view name);
  void WriteLog(Log::Level level, std::string_view text);
  void WriteStore(std::string_view key, long long value);
  void WriteStore(std::string_view key, std::string_view value);

  // Flushes and closes; false when anything failed to reach the file.
  bool Close();

 private:
  TraceWriter(std::FILE* file, long every);

  void WriteFrame(Engine& engine);
  void WriteObject(const GameObject& object);
  std::uint64_t IdOf(const GameObject& object);
  struct Look {
    std::string_view sprite;
    float alpha = 1;
  };
  Look LookOf(const GameObject& object);
  template <class V>
  void WriteStoreEvent(std::string_view key, V value);
  // Caller holds the lock.
  void WriteLineLocked(const JsonLine& line);

  struct SlotOwner {
    std::uint32_t serial = 0;
    std::uint64_t id = 0;
  };

  std::mutex mutex_;
  std::FILE* file_;
  bool failed_ = false;
  const long every_;
  JsonLine frameLine_;
  JsonLine eventLine_;  // under the lock
  // Trace ids by lifetime slot: an object keeps its id for its whole life, and an object
  // that reuses a slot gets a new one.
  std::vector<SlotOwner> idsBySlot_;
  std::uint64_t nextId_ = 1;
  std::vector<SpriteRenderer*> renderers_;
  const LevelFigures* figures_;
};

}  // namespace meteors
