#include <cstdio>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include "app/assets_lookup.h"
#include "app/command_line.h"
#include "app/game_session.h"
#include "app/headless_loop.h"
#include "app/standard_output.h"
#include "app/window_loop.h"
#include "platform/audio/audio_start.h"
#include "platform/data/data_error.h"
#include "platform/render/picture_disk_cache.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/pictures_ahead.h"
#include "platform/runtime/renderer.h"
#include "platform/ui/text_shaper.h"

namespace {

constexpr int kFailed = 1;
constexpr int kBadOptions = 2;

// Opens the fonts and shapes a word of each script in each style, so that the first
// frame's texts find them ready.
void WarmUpFonts() {
  for (const meteors::FontStyle style : {meteors::FontStyle::Normal, meteors::FontStyle::Bold}) {
    meteors::TextShaper::Shape("Meteors \u0646\u064a\u0632\u0643", 32, style);
  }
}

int RunHeadless(const meteors::Options& options) {
  meteors::GameSession session(options);
  session.Start();
  meteors::HeadlessLoop loop(meteors::RunLimit(options.frames, options.seconds));
  loop.Run(session.Frames());
  if (options.screenshotPath) {
    meteors::Engine& engine = session.GetEngine();
    const meteors::Screen& screen = engine.GetScreen();
    meteors::Renderer::SaveOffscreenPng(engine.GetWorld(), screen.PixelWidth(),
                                        screen.PixelHeight(), *options.screenshotPath);
  }
  session.Finish();
  return 0;
}

// The session with its fonts ready, made away from the main thread, which opens the
// window meanwhile: neither needs the other before the scene starts. Text is only ever
// drawn after this, so the fonts are not shared with another thread while they open.
std::unique_ptr<meteors::GameSession> MakeSession(const meteors::Options& options) {
  auto session = std::make_unique<meteors::GameSession>(options);
  WarmUpFonts();
  return session;
}

// The session once made, started on a `width` x `height` screen, with the pictures of its
// first frame rasterized into `ahead` when one is given.
std::unique_ptr<meteors::GameSession> StartSession(
    std::future<std::unique_ptr<meteors::GameSession>>& made, int width, int height,
    const std::shared_ptr<meteors::PictureDiskCache>& ahead) {
  std::unique_ptr<meteors::GameSession> session = made.get();
  session->GetEngine().GetScreen().Resize(width, height);
  session->Start();
  if (ahead) {
    meteors::PicturesAhead::Rasterize(session->GetEngine().GetWorld(), width, height, ahead).wait();
  }
  return session;
}

int RunWindowed(const meteors::Options& options) {
  meteors::Window::PrepareEnvironment();
  // Only windowed runs have sound; it outlives the session, whose last handlers may play.
  // Loading the sound library and opening the device take a while, so they start once the
  // title is on screen.
  meteors::AudioStart audio;
  // The pictures the last first frame drew are read meanwhile too.
  auto pictures =
      std::make_shared<meteors::PictureDiskCache>(meteors::PictureDiskCache::UserFolder());
  // With no folder to keep them in, pictures rasterized ahead could not be found again.
  const bool firstStart = !pictures->Preload() && !pictures->Folder().empty();
  // Should the window fail, the future's end waits for the session before it goes.
  std::future<std::unique_ptr<meteors::GameSession>> made =
      std::async(std::launch::async, MakeSession, std::cref(options));
  meteors::Window::Options windowOptions;
  if (options.screen) {
    windowOptions.width = options.screen->width;
    windowOptions.height = options.screen->height;
  }
  windowOptions.fullscreen = options.fullscreen;
  // The scene starts on the window's screen size as soon as the window is open, on a thread
  // of its own while the renderer is made. A first start, with nothing read ahead, also
  // rasterizes the first frame's pictures meanwhile. Helper threads start only then, past
  // X's input method set-up.
  std::future<std::unique_ptr<meteors::GameSession>> starting;
  auto window = std::make_unique<meteors::Window>(windowOptions, [&](int width, int height) {
    starting = std::async(std::launch::async, StartSession, std::ref(made), width, height,
                          firstStart ? pictures : nullptr);
  });
  std::unique_ptr<meteors::GameSession> session = starting.get();
  meteors::WindowLoop::Settings settings;
  settings.limit = meteors::RunLimit(options.frames, options.seconds);
  settings.screenshotPath = options.screenshotPath;
  settings.betweenFrames = [&audio, &engine = session->GetEngine()] {
    if (audio.Poll()) engine.SetAudioDevice(audio.Device());
  };
  meteors::WindowLoop loop(session->GetEngine(), settings, std::move(window), std::move(pictures));
  loop.Run(session->Frames());
  session->Finish();
  // The session ends (its world, its stored settings) while the window closes: neither
  // uses the other any more.
  std::unique_ptr<meteors::Window> closing = loop.Close();
  const std::jthread ending([&session] { session.reset(); });
  closing.reset();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  meteors::CommandLine commandLine;
  if (!commandLine.Parse(argc, argv)) {
    std::fprintf(stderr, "meteors: %s\n", commandLine.Error().c_str());
    return kBadOptions;
  }
  meteors::Options options = commandLine.GetOptions();
  try {
    if (options.help) {
      meteors::StandardOutput::Write(meteors::CommandLine::Usage());
      return 0;
    }
    options.assetsDir =
        meteors::AssetsLookup::Find(options.assetsDir, meteors::AssetsLookup::ThisProgram())
            .string();
    return options.headless ? RunHeadless(options) : RunWindowed(options);
  } catch (const meteors::DataError& error) {
    // The message names the file and the place in it already.
    std::fprintf(stderr, "%s\n", error.what());
  } catch (const std::exception& error) {
    // A RunError, or the system's reason (no window, a screenshot not written).
    std::fprintf(stderr, "meteors: %s\n", error.what());
  }
  return kFailed;
}
