/*
 * Turns the engine's state into one JSON line per recorded frame, and scene, log and store events
 * into lines of their own in the same file. A frame record grows in frameLine_ without the lock,
 * and the mutex is taken just to write it out. Events share eventLine_ between threads, so they
 * hold the mutex while building as well as writing. Write errors are kept in failed_ and reported
 * by Close, so tracing never interrupts the game.
 */
#include "app/trace_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <type_traits>

#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "tutorial/tutorial_manager.h"

namespace meteors {

namespace {

// Frame records of a busy scene run to several kilobytes; a large buffer keeps the
// number of write calls low.
constexpr std::size_t kFileBuffer = 1 << 20;

// Tag 0 is "Untagged" in every project.
constexpr int kUntagged = 0;

// Has no sources, so figures_ is never null and WriteFrame can read it before SetFigures is
// called.
const LevelFigures kNoFigures;

}  // namespace

std::unique_ptr<TraceWriter> TraceWriter::Open(const std::string& path, long every,
                                               std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) {
    error = "cannot write the trace file " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  // setvbuf has to come before any other operation on the stream. With a null buffer the library
  // provides the memory itself.
  std::setvbuf(file, nullptr, _IOFBF, kFileBuffer);
  return std::unique_ptr<TraceWriter>(new TraceWriter(file, every));
}

TraceWriter::TraceWriter(std::FILE* file, long every)
    : file_(file), every_(every), figures_(&kNoFigures) {}

TraceWriter::~TraceWriter() { Close(); }

// May be called more than once: the null file_ skips the closing, and the same verdict is returned
// again. The destructor relies on this after an explicit Close.
bool TraceWriter::Close() {
  std::lock_guard lock(mutex_);
  if (file_) {
    // The error flag has to be read while the stream still exists. fclose then writes what is left
    // in the buffer, so a full disk may show up only there.
    failed_ |= std::ferror(file_) != 0;
    failed_ |= std::fclose(file_) != 0;
    file_ = nullptr;
  }
  return !failed_;
}

void TraceWriter::FrameEnded(Engine& engine) {
  // every_ is a divisor and must not be 0. With 10, frames 10, 20 and 30 are recorded and those
  // between cost only this test.
  if (engine.GetClock().FrameCount() % every_ == 0) WriteFrame(engine);
}

void TraceWriter::WriteFrame(Engine& engine) {
  const Clock& clock = engine.GetClock();
  World& world = engine.GetWorld();
  JsonLine& line = frameLine_;
  line.Clear();
  line.BeginObject();
  line.Key("frame").Integer(clock.FrameCount());
  line.Key("time").Number(clock.GameTime());
  line.Key("levelTime").Number(clock.LevelTime());
  line.Key("timeScale").Number(clock.TimeScale());
  line.Key("scene").String(world.ActiveSceneName());
  const Screen& screen = engine.GetScreen();
  line.Key("screen").BeginArray().Integer(screen.PixelWidth()).Integer(screen.PixelHeight());
  line.EndArray();
  const Camera* camera = Camera::Main(world);
  const Vec3 cameraAt = camera ? camera->GetTransform().Position() : Vec3();
  line.Key("camera").BeginObject();
  line.Key("x").Number(cameraAt.x).Key("y").Number(cameraAt.y);
  line.Key("size").Number(camera ? camera->orthographicSize : CameraView::kDefaultOrthographicSize);
  line.EndObject();
  const TutorialManager* tutorial = world.FindFirstComponent<TutorialManager>();
  line.Key("tutorialScenario").Integer(tutorial ? tutorial->RunningScenarioOrder() : -1);
  line.Key("panel").Bool(tutorial && tutorial->IsPanelShown());
  line.Key("score").Integer(figures_->Score());
  line.Key("wave").Integer(figures_->Wave());
  line.Key("levelStars").Integer(figures_->LevelStars());
  line.Key("totalStars").Integer(figures_->TotalStars());
  line.Key("extraLives").Integer(figures_->ExtraLives());
  line.Key("menu").String(figures_->Menu());
  line.Key("objects").BeginArray();
  // WriteObject appends to the same frameLine_, so it may run only while the array opened above is
  // still open.
  world.ForEachActiveObject([this](const GameObject& object) {
    if (object.Tag() != kUntagged) WriteObject(object);
  });
  line.EndArray();
  line.EndObject();

  // The record is complete by now, so an event from another thread can land before or after it,
  // but not inside it.
  std::lock_guard lock(mutex_);
  WriteLineLocked(line);
}

void TraceWriter::WriteObject(const GameObject& object) {
  const Transform& transform = object.GetTransform();
  const Vec3 position = transform.Position();
  JsonLine& line = frameLine_;
  line.BeginObject();
  line.Key("id").Unsigned(IdOf(object));
  line.Key("name").String(object.Name());
  line.Key("tag").String(object.TagName());
  line.Key("layer").String(object.LayerName());
  line.Key("active").Bool(object.ActiveInHierarchy());
  line.Key("x").Number(position.x).Key("y").Number(position.y);
  line.Key("rot").Number(transform.Rotation());
  // Only the x scale is recorded; a different y scale does not show in the trace.
  line.Key("scale").Number(transform.LossyScale().x);
  const Look look = LookOf(object);
  line.Key("sprite").String(look.sprite);
  line.Key("alpha").Number(look.alpha);
  line.EndObject();
}

TraceWriter::Look TraceWriter::LookOf(const GameObject& object) {
  // A meteor draws on a child; its own record should still show what it looks like.
  renderers_.clear();
  object.GetComponentsInChildren(renderers_);
  Look look;
  for (const SpriteRenderer* renderer : renderers_) {
    if (!renderer->Enabled()) continue;
    // Sprite and alpha may come from different renderers. Two enabled ones, the first with no
    // picture and alpha 0.5, the second with "rock" and alpha 0.8, give "rock" and 0.5.
    if (look.sprite.empty()) look.sprite = renderer->sprite.Name();
    look.alpha = std::min(look.alpha, renderer->color.a);
  }
  return look;
}

// Ids are handed out in the order objects are first traced. If slot 3 with serial 7 gets id 1, it
// gets 1 again in later frames; once the slot holds serial 8, the entry is replaced and the id is
// 2. An unused entry has serial 0, so a live object's serial must differ from 0 to be given an id.
std::uint64_t TraceWriter::IdOf(const GameObject& object) {
  const LifetimeTable::Id lifetime = object.LifetimeId();
  if (lifetime.slot >= idsBySlot_.size()) idsBySlot_.resize(lifetime.slot + 1);
  SlotOwner& owner = idsBySlot_[lifetime.slot];
  if (owner.serial != lifetime.serial) owner = {lifetime.serial, nextId_++};
  return owner.id;
}

void TraceWriter::WriteScene(std::string_view name) {
  std::lock_guard lock(mutex_);
  eventLine_.Clear();
  eventLine_.BeginObject().Key("event").String("scene").Key("name").String(name).EndObject();
  WriteLineLocked(eventLine_);
}

void TraceWriter::WriteLog(Log::Level level, std::string_view text) {
  std::lock_guard lock(mutex_);
  eventLine_.Clear();
  eventLine_.BeginObject().Key("event").String("log");
  eventLine_.Key("level").String(level == Log::Level::Error ? "error" : "info");
  eventLine_.Key("text").String(text).EndObject();
  WriteLineLocked(eventLine_);
}

template <class V>
void TraceWriter::WriteStoreEvent(std::string_view key, V value) {
  std::lock_guard lock(mutex_);
  eventLine_.Clear();
  eventLine_.BeginObject().Key("event").String("store").Key("key").String(key).Key("value");
  // The exact type decides: long long becomes a bare JSON number, and any other V goes to String.
  if constexpr (std::is_same_v<V, long long>) {
    eventLine_.Integer(value);
  } else {
    eventLine_.String(value);
  }
  eventLine_.EndObject();
  WriteLineLocked(eventLine_);
}

void TraceWriter::WriteStore(std::string_view key, long long value) { WriteStoreEvent(key, value); }

void TraceWriter::WriteStore(std::string_view key, std::string_view value) {
  WriteStoreEvent(key, value);
}

void TraceWriter::WriteLineLocked(const JsonLine& line) {
  // After Close, late events are dropped without counting as a failure.
  if (!file_) return;
  const std::string& text = line.Text();
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() ||
      std::fputc('\n', file_) == EOF) {
    failed_ = true;
  }
}

}  // namespace meteors
