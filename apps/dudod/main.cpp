// The client program. It loads the first scene, "GameBegin", whose start-up
// component builds the application and its shell, and runs the engine's
// loop (each fixed step fires the shell's tick), until SIGINT or SIGTERM,
// until the window is closed, or until --frames frames have run; then it quits through the shell, so every module hears
// "Component.Stop" and "Component.Destroy".
//
// With a display (DISPLAY or WAYLAND_DISPLAY set, or SDL_VIDEODRIVER chosen)
// it opens a window through the SDL2 backend; without one, or with
// --headless, it runs on the headless backend. It says which video driver
// and renderer draw, and when SDL can give no window anyone sees (a DISPLAY
// naming no display makes SDL fall back to drawing into memory) it says so
// and runs headless, or fails when a window was asked for (--window,
// --screenshot). The window's size, place and full screen (F11) are kept in
// the preferences for the next run, and fitted to the screens of that run.
//
// Data (scenes, packs) is found from the program's own place, not the
// working folder, unless --data names it.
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

#include "client/app/client_settings.h"
#include "client/entry/client_components.h"
#include "framework/engine/engine_log.h"
#include "framework/engine/rez_component.h"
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

// Exit codes: 1 a window asked for and not shown, a screenshot not written,
// or a settings file unreadable or refused; 2 bad options (CLI's own).
constexpr int kFailed = 1;

bool HasDisplay() {
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* s = std::getenv(v); s && *s) return true;
  return false;
}

// Preference keys of the window.
constexpr const char* kWidthKey = "WindowWidth";
constexpr const char* kHeightKey = "WindowHeight";
constexpr const char* kFullScreenKey = "WindowFullScreen";
constexpr const char* kXKey = "WindowX";
constexpr const char* kYKey = "WindowY";

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{
      "dudod: the game client. Starts the application shell on the engine and runs its fixed-step loop\n"
      "(50 ticks a second, paced to real time) until interrupted (SIGINT, SIGTERM), until its window is closed,\n"
      "or until --frames frames have run, then quits through the shell. With a display it opens a window;\n"
      "without one, or with --headless, it runs headless. Log lines go to standard output."};
  std::int64_t frames = -1;
  bool fast = false, headless = false, demo = false, wantWindow = false;
  std::string screenshot, dataOption, settingsOption;
  cli.add_option("--frames", frames, "Quit after this many frames (60 a second); default: run until interrupted")
      ->check(CLI::NonNegativeNumber);
  cli.add_flag("--fast", fast, "Do not pace frames to real time");
  auto* headlessFlag = cli.add_flag("--headless", headless, "Run without a window even when a display is there");
  cli.add_flag("--window", wantWindow, "Run in a window; fail when none can be shown")->excludes(headlessFlag);
  cli.add_flag("--demo", demo, "Show the engine's demo scene (scenes/SdlDemo.json with packs/demo)");
  cli.add_option("--screenshot", screenshot, "Save the last frame shown as this PNG file (needs a window)")
      ->excludes(headlessFlag);
  cli.add_option("--data", dataOption,
                 "The data folder (scenes, packs); default: the one shipped with the program, found from its place")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--settings", settingsOption,
                 "The client settings file (login end point, cipher, development switch); default: settings.json\n"
                 "in the config folder ($XDG_CONFIG_HOME/dudod) when it exists. A file holding secrets must be\n"
                 "readable by its owner only");
  CLI11_PARSE(cli, argc, argv);
  std::int64_t ticks = 0;
  int exitCode = 0;
  {
    Engine::World world;
    auto& app = world.Application();
    app.Device.InternetReachability = Engine::DetectInternetReachability();
    Engine::ReadSystemDeviceFacts(app.Device);
    // An unreadable or refused settings file stops the run: going on with the
    // defaults would quietly talk to another server than the one named.
    if (const auto file = Vavovi::ChooseClientSettingsFile(settingsOption, app.ConfigPath)) {
      auto loaded = Vavovi::LoadClientSettings(*file);
      if (!loaded.Settings) {
        EngineLog::Log("dudod : " + loaded.Error);
        EngineLog::SetSink(nullptr);
        return kFailed;
      }
      Vavovi::ApplyClientSettings(std::move(*loaded.Settings));
    }
    Engine::Preferences prefs(app.ConfigPath / "preferences.json");
    app.Device.DeviceUniqueIdentifier = Engine::InstallationDeviceId(prefs);
    if (!dataOption.empty()) {
      app.StreamingAssetsPath = dataOption;
    } else if (auto found = Engine::FindDataFolder(Engine::ProgramPath().parent_path()); !found.empty()) {
      app.StreamingAssetsPath = found;
    } else {
      EngineLog::Log("dudod : no data folder beside the program (" + Engine::ProgramPath().string() +
                     "); give one with --data");
    }
    EngineLog::Log("dudod : data from \"" + app.StreamingAssetsPath.string() + "\"");

    // A window was asked for: without one the run fails instead of going on
    // unseen.
    const bool windowNeeded = wantWindow || !screenshot.empty();
    std::shared_ptr<Engine::SdlBackend> window;
    std::string noWindow;
    if (!headless && (HasDisplay() || windowNeeded)) {
      Engine::SdlSettings settings;
      settings.Width = prefs.GetInt(kWidthKey, 540);
      settings.Height = prefs.GetInt(kHeightKey, 960);
      settings.HasPosition = prefs.HasKey(kXKey) && prefs.HasKey(kYKey);
      settings.X = prefs.GetInt(kXKey, 0);
      settings.Y = prefs.GetInt(kYKey, 0);
      settings.FullScreen = prefs.GetInt(kFullScreenKey, 0) != 0;
      settings.RequireShownWindow = true;
      window = Engine::SdlBackend::Create(settings, &noWindow);
      const char* display = std::getenv("DISPLAY");
      if (!window && display && *display)
        noWindow += " (is DISPLAY=" + std::string(display) + " a display that is there?)";
    } else if (!headless) {
      noWindow = "no display (DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER are not set)";
    }
    if (window) {
      window->Attach(world);
      window->SetKeepFrames(!screenshot.empty());
      app.Device.Platform = Engine::RuntimePlatform::LinuxPlayer;
    } else if (windowNeeded) {
      EngineLog::Log("dudod : cannot show a window: " + noWindow);
      EngineLog::SetSink(nullptr);
      return kFailed;
    } else if (!headless) {
      EngineLog::Log("dudod : no window can be shown: " + noWindow + "; running headless");
    }
    if (demo) {
      world.Scenes().SetFolder(app.StreamingAssetsPath / "scenes");
      Engine::LoadResourcePack(world, app.StreamingAssetsPath / "packs" / "demo");
      if (!world.LoadScene("SdlDemo")) EngineLog::Log("dudod : the demo scene is missing");
    }

    // The first scene's start-up component builds the application (the
    // fourteen modules and the shell). The demo keeps its own scene and
    // starts the shell directly.
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world.Components());
    Vavovi::RegisterClientComponents(world.Components());
    if (demo) {
      TesselRezApplication::Initialize();
    } else {
      world.Scenes().SetFolder(app.StreamingAssetsPath / "scenes");
      if (!world.LoadScene("GameBegin")) EngineLog::Log("dudod : the first scene \"GameBegin\" is missing");
    }
    auto tickCounter = TesselRezApplication::UpdateAction().AddActionListener(
        Vessa::Callback<void()>([&ticks] { ++ticks; }));
    TesselRezSingleton::Instance()->Initialize();
    EngineLog::Log(window ? "dudod : running in a window (" + window->Name() + ")"
                          : std::string("dudod : running on the headless engine, no window"));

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
        if (window->SaveScreenshot(screenshot, &error)) {
          EngineLog::Log("dudod : saved the last frame as \"" + screenshot + "\"");
        } else {
          EngineLog::Log("dudod : the screenshot was not saved: " + error);
          exitCode = kFailed;
        }
      }
      if (!window->FullScreen()) {
        prefs.SetInt(kWidthKey, window->WindowWidth());
        prefs.SetInt(kHeightKey, window->WindowHeight());
        prefs.SetInt(kXKey, window->WindowX());
        prefs.SetInt(kYKey, window->WindowY());
      }
      prefs.SetInt(kFullScreenKey, window->FullScreen() ? 1 : 0);
      if (!prefs.Save()) EngineLog::Log("dudod : the window settings could not be saved");
    }
    tickCounter->Dispose();
    TesselRezApplication::Quit();
  }
  EngineLog::SetSink(nullptr);
  return exitCode;
}
