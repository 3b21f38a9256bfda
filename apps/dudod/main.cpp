// The client program. It starts the application shell on the engine and
// runs the engine's loop (each fixed step fires the shell's tick), until
// SIGINT or SIGTERM, until the window is closed, or until --frames frames
// have run; then it quits through the shell, so every module hears
// "Component.Stop" and "Component.Destroy".
//
// With a display (DISPLAY or WAYLAND_DISPLAY set, or SDL_VIDEODRIVER chosen)
// it opens a window through the SDL2 backend; without one, or with
// --headless, it runs on the headless backend. The window's size and full
// screen (F11) are kept in the preferences for the next run.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "framework/engine/engine_log.h"
#include "framework/engine/rez_module.h"
#include "framework/engine/tessel_rez_application.h"
#include "platform/engine/application.h"
#include "platform/engine/preferences.h"
#include "platform/engine/reachability.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/world.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

extern "C" void OnSignal(int) { g_stop = 1; }

using Vessa::Extensions::Tessel::EngineLog;
using Vessa::Extensions::Tessel::EngineLogLevel;
using Vessa::Extensions::Tessel::TesselRezApplication;
using Vessa::Extensions::Tessel::TesselRezSingleton;

// Writes the life-cycle lines, so a run shows the shell's protocol.
class LifecycleReporter final : public Vessa::Rez::RezModule {
protected:
  void OnAwake() override { EngineLog::Log("dudod : Component.Awake"); }
  void OnStart() override { EngineLog::Log("dudod : Component.Start"); }
  void OnStop() override { EngineLog::Log("dudod : Component.Stop"); }
  void OnDestroy() override {
    EngineLog::Log("dudod : Component.Destroy");
    RezModule::OnDestroy();
  }

private:
  friend class Vessa::Rez::RezModule;
  LifecycleReporter() = default;
};

bool HasDisplay() {
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* s = std::getenv(v); s && *s) return true;
  return false;
}

// Preference keys of the window.
constexpr const char* kWidthKey = "WindowWidth";
constexpr const char* kHeightKey = "WindowHeight";
constexpr const char* kFullScreenKey = "WindowFullScreen";

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{
      "dudod: the game client. Starts the application shell on the engine and runs its fixed-step loop\n"
      "(50 ticks a second, paced to real time) until interrupted (SIGINT, SIGTERM), until its window is closed,\n"
      "or until --frames frames have run, then quits through the shell. With a display it opens a window;\n"
      "without one, or with --headless, it runs headless. Log lines go to standard output."};
  std::int64_t frames = -1;
  bool fast = false, headless = false, demo = false;
  std::string screenshot;
  cli.add_option("--frames", frames, "Quit after this many frames (60 a second); default: run until interrupted")
      ->check(CLI::NonNegativeNumber);
  cli.add_flag("--fast", fast, "Do not pace frames to real time");
  cli.add_flag("--headless", headless, "Run without a window even when a display is there");
  cli.add_flag("--demo", demo, "Show the engine's demo scene (data/scenes/SdlDemo.json with data/packs/demo)");
  cli.add_option("--screenshot", screenshot, "Save the last frame drawn as this PNG file (window only)");
  CLI11_PARSE(cli, argc, argv);

  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  EngineLog::SetSink([](EngineLogLevel level, std::string_view line) {
    const auto name = EngineLog::LevelName(level);
    std::printf("[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(), static_cast<int>(line.size()), line.data());
  });
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  std::int64_t ticks = 0;
  {
    Engine::World world;
    auto& app = world.Application();
    app.Device.InternetReachability = Engine::DetectInternetReachability();
    Engine::Preferences prefs(app.ConfigPath / "preferences.json");

    std::shared_ptr<Engine::SdlBackend> window;
    if (!headless && HasDisplay()) {
      Engine::SdlSettings settings;
      settings.Width = std::clamp(prefs.GetInt(kWidthKey, 540), 160, 7680);
      settings.Height = std::clamp(prefs.GetInt(kHeightKey, 960), 160, 7680);
      settings.FullScreen = prefs.GetInt(kFullScreenKey, 0) != 0;
      std::string error;
      window = Engine::SdlBackend::Create(settings, &error);
      if (window) {
        window->Attach(world);
        window->SetKeepFrames(!screenshot.empty());
        app.Device.Platform = Engine::RuntimePlatform::LinuxPlayer;
      } else {
        EngineLog::Log("dudod : no window (" + error + "); running headless");
      }
    }
    if (demo) {
      world.Scenes().SetFolder(app.StreamingAssetsPath / "scenes");
      Engine::LoadResourcePack(world, app.StreamingAssetsPath / "packs" / "demo");
      if (!world.LoadScene("SdlDemo")) EngineLog::Log("dudod : the demo scene is missing");
    }

    auto reporter = Vessa::Rez::RezModule::Create<LifecycleReporter>();
    TesselRezApplication::Initialize();
    auto tickCounter = TesselRezApplication::UpdateAction().AddActionListener(
        Vessa::Callback<void()>([&ticks] { ++ticks; }));
    TesselRezSingleton::Instance()->Initialize();
    EngineLog::Log(window ? "dudod : running in a window (" + window->Name() + ")"
                          : std::string("dudod : running on the headless engine"));

    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    auto last = next;
    std::int64_t frame = 0;
    bool closed = false;
    while (!g_stop && (frames < 0 || frame < frames)) {
      if (window) {
        // The window runs on real time; a closed window stops the loop the
        // way SIGINT does, so the shell hears the same quit.
        if (!window->PumpEvents(world)) {
          closed = true;
          break;
        }
        auto now = Clock::now();
        double delta = std::chrono::duration<double>(now - last).count();
        last = now;
        world.Step(frame == 0 ? world.GetTime().FrameDelta() : delta);
      } else {
        world.Step();
      }
      ++frame;
      if (!fast) {
        int rate = world.GetTime().TargetFrameRate();
        double seconds = window && rate > 0 ? 1.0 / rate : world.GetTime().FrameDelta();
        next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        std::this_thread::sleep_until(next);
      }
    }
    const char* why = g_stop ? "interrupted" : closed ? "window closed" : "frames done";
    EngineLog::Log("dudod : " + std::string(why) + " after " + std::to_string(frame) + " frames, " +
                   std::to_string(ticks) + " ticks; quitting");
    if (window) {
      if (!screenshot.empty()) {
        std::string error;
        if (!window->SaveScreenshot(screenshot, &error)) EngineLog::Log("dudod : " + error);
      }
      if (!window->FullScreen()) {
        prefs.SetInt(kWidthKey, window->WindowWidth());
        prefs.SetInt(kHeightKey, window->WindowHeight());
      }
      prefs.SetInt(kFullScreenKey, window->FullScreen() ? 1 : 0);
      if (!prefs.Save()) EngineLog::Log("dudod : the window settings could not be saved");
    }
    tickCounter->Dispose();
    TesselRezApplication::Quit();
  }
  EngineLog::SetSink(nullptr);
  return 0;
}
