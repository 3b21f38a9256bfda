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
// With --offscreen the SDL2 backend draws into a memory surface instead:
// no window and no live input, what a window computes, for tests.
//
// --battle opens the battle scene directly; --record-input writes the
// battle's input log when the run ends, --play-input plays one (its start,
// screen, events and length) and shuts out live input (input_log.h).
//
// Data (scenes, packs) is found from the program's own place, not the
// working folder, unless --data names it.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "apps/dudod/battle_mode.h"
#include "apps/dudod/draw_dump.h"
#include "apps/dudod/input_log.h"
#include "apps/dudod/local_mode.h"
#include "servers/loopback/game_server.h"
#include "apps/dudod/road_driver.h"
#include "apps/dudod/verify_command.h"
#include "apps/dudod/watched_replay.h"
#include "client/app/app_prefs.h"
#include "framework/engine/localization_manager.h"
#include "client/app/client_settings.h"
#include "client/app/game_network_sub_system.h"
#include "client/app/support_senders.h"
#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "client/entry/client_components.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "client/ui/items/tab_item_support.h"
#include "client/ui/pages/page_components.h"
#include "client/viewobjects/dialog_vos.h"
#include "game/pieces/board_matching.h"
#include "game/view/battle_view_components.h"
#include "framework/reactive/rez_mapper.h"
#include "model/player/game_data.h"
#include "framework/net/network_client.h"
#include "protocol/core/vavovi_client_global.h"
#include "model/cache/client_game_data_cache.h"
#include "framework/engine/engine_log.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "platform/engine/application.h"
#include "platform/engine/folder_lock.h"
#include "platform/engine/frame_hash.h"
#include "platform/engine/preferences.h"
#include "platform/engine/reachability.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/utc_clock.h"
#include "platform/engine/world.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

extern "C" void OnSignal(int) { g_stop = 1; }

using Vessa::Extensions::Tessel::EngineLog;
using Vessa::Extensions::Tessel::EngineLogLevel;
using Vessa::Extensions::Tessel::TesselRezApplication;
using Vessa::Extensions::Tessel::TesselRezSingleton;

// Exit codes: 1 a window asked for and not shown, a screenshot not written,
// a settings file unreadable or refused, a tap with nothing to tap, a road
// or a log that stopped short; 2 bad options (CLI's own); 3 no login of
// --exit-after-login. Every run that exits otherwise than 0 ends on a line
// "dudod : exits N: WHY" on standard error.
constexpr int kFailed = 1;
// The frames a road of --play-road may take (about 28 hours of the client's
// clock): a road that neither ends nor stops short ends here.
constexpr std::int64_t kRoadMaxFrames = 6'000'000;
// The frames a tour may hold for the servers' answers, all together (ten
// minutes at 60 frames a second): a server that never answers ends it.
constexpr std::int64_t kTourHoldFrames = 36'000;
// A run that is not paced sleeps this long through a frame that waits on
// the outside (a login, a server's answer, a scene a log waits for): each
// allowance of waiting frames then lasts as many milliseconds at least,
// however fast the machine runs the frames in between.
constexpr auto kAwaitPace = std::chrono::milliseconds(1);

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

// "HOST:PORT" with a port of 1 to 65535.
bool ParseServer(const std::string& text, std::string& host, std::int32_t& port) {
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  try {
    std::size_t used = 0;
    const int p = std::stoi(text.substr(colon + 1), &used);
    if (used != text.size() - colon - 1 || p < 1 || p > 65535) return false;
    host = text.substr(0, colon);
    port = p;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// The windows the scenes' dialog hosts make, and the interface's sounds and
// music: without them a scene still runs, with no dialog drawn and no sound.
void LoadUiPack(Engine::World& world, const std::filesystem::path& data) {
  if (!Engine::LoadResourcePack(world, data / "packs" / "ui").Loaded)
    EngineLog::Log("dudod : the dialog windows (packs/ui) are missing");
  if (!Engine::LoadResourcePack(world, data / "packs" / "sounds").Loaded)
    EngineLog::Log("dudod : the sounds (packs/sounds) are missing");
}

// Exit code of --exit-after-login when the boot did not log in.
constexpr int kNoLogin = 3;
constexpr auto kLoginBudget = std::chrono::seconds(10);

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{
      "dudod: the game client. Starts the application shell on the engine and runs its fixed-step loop\n"
      "(50 ticks a second, paced to real time) until interrupted (SIGINT, SIGTERM), until its window is closed,\n"
      "or until --frames frames have run, then quits through the shell. With a display it opens a window;\n"
      "without one, or with --headless, it runs headless. Log lines go to standard error; the boot's dialogs\n"
      "and the line of --exit-after-login go to standard output."};
  std::int64_t frames = -1;
  bool fast = false, headless = false, demo = false, wantWindow = false;
  std::string screenshot, dataOption, settingsOption, serverOption;
  bool exitAfterLogin = false;
  bool battle = false, offscreen = false;
  Vavovi::BattleStart battleStart;
  std::string recordInput, playInput;
  auto* framesOption =
      cli.add_option("--frames", frames, "Quit after this many frames (60 a second); default: run until interrupted")
          ->check(CLI::NonNegativeNumber);
  cli.add_flag("--fast", fast, "Do not pace frames to real time");
  auto* headlessFlag = cli.add_flag("--headless", headless, "Run without a window even when a display is there");
  auto* windowFlag =
      cli.add_flag("--window", wantWindow, "Run in a window; fail when none can be shown")->excludes(headlessFlag);
  cli.add_flag("--offscreen", offscreen,
               "Draw with the SDL2 backend into an offscreen surface: no window, no display needed, no live\n"
               "input; what a window computes, for tests and screenshots")
      ->excludes(headlessFlag)
      ->excludes(windowFlag);
  cli.add_flag("--demo", demo, "Show the engine's demo scene (scenes/SdlDemo.json with packs/demo)");
  auto* battleFlag = cli.add_flag("--battle", battle,
                                  "Open the battle scene directly with a level of the sample rules (see --level), as\n"
                                  "the level tester does: no login, no servers; frames are 1/60 s of game time");
  battleFlag->excludes(cli.get_option("--demo"));
  auto* levelOption =
      cli.add_option("--level", battleStart.Level, "The level of --battle (default BoardNone)")->needs(battleFlag);
  auto* stepsOption = cli.add_option("--steps", battleStart.Steps, "The step budget of --battle (default 20)")
                          ->needs(battleFlag)
                          ->check(CLI::PositiveNumber);
  cli.add_option("--record-input", recordInput,
                 "Write the battle's input log to this file when the run ends (frames done, window closed,\n"
                 "interrupted): its start, screen and every pointer and key event by frame")
      ->needs(battleFlag);
  cli.add_option("--play-input", playInput,
                 "Play a battle's input log: its level, seeds, clock and screen, its events at their frames\n"
                 "and as many frames as it ran; live input is ignored. Without --battle the log drives the\n"
                 "client: only its screen, its events and its frames are used")
      ->excludes(levelOption)
      ->excludes(stepsOption)
      ->excludes(framesOption);
  std::int32_t roadLevels = 0;
  cli.add_option("--play-road", roadLevels,
                 "Play the new player's road through the client: the first N main levels in turn, each from\n"
                 "its island on the map, the board played by a plain player reading the hints, every window\n"
                 "on the way tapped through; exit 0 once all are cleared and the main screen is back, 1 when\n"
                 "the road stops short (a level lost, a screen with nothing to tap)")
      ->check(CLI::Range(1, 1000))
      ->excludes("--play-input")
      ->excludes(battleFlag);
  cli.add_option("--screenshot", screenshot, "Save the last frame shown as this PNG file (needs a window)")
      ->excludes(headlessFlag);
  cli.add_option("--data", dataOption,
                 "The data folder (scenes, packs); default: the one shipped with the program, found from its place")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--settings", settingsOption,
                 "The client settings file (login end point, cipher, development switch); default: settings.json\n"
                 "in the config folder ($XDG_CONFIG_HOME/dudod) when it exists. A file holding secrets must be\n"
                 "readable by its owner only");
  cli.add_option("--server", serverOption,
                 "The login server as HOST:PORT; without it and without a settings entry the program runs\n"
                 "its own loopback servers (the local demo mode)");
  cli.add_flag("--exit-after-login", exitAfterLogin,
               "Print the player's name (when it has one), id and the milliseconds to the game login on\n"
               "standard output, then quit (exit 0);\n"
               "a failure dialog or 10 s without a login exits non-zero");
  std::vector<std::int64_t> dumpDraw;
  cli.add_option("--dump-draw", dumpDraw,
                 "After this frame, print each element the frame draws (path, window rectangle, sprite, text,\n"
                 "font size in pixels, whether it is on top at its centre) and the count of live objects on\n"
                 "standard output; may be given more than once")
      ->check(CLI::PositiveNumber);
  bool checkRedraw = false;
  cli.add_flag("--check-redraw", checkRedraw,
               "At the last frame of --dump-draw, after its dump, redraw every view and open window shown from its\n"
               "own data, as its update does, and print a line \"redraw PATH ...\" for each object that then\n"
               "draws otherwise than the screen drew it")
      ->needs("--dump-draw");
  std::string redrawWhenShown;
  cli.add_option("--redraw-when-shown", redrawWhenShown,
                 "PATH: at the first frame of the tour that shows the object at PATH to the player (anything of it\n"
                 "drawn in the window and on top there: the window or page the tour opens, maybe still opening,\n"
                 "not one under a door or another window), dump it as --dump-draw does, titled\n"
                 "\"..., the first that shows PATH\", and check its redraw as --check-redraw does, of the views\n"
                 "and windows at or under PATH only; a tour whose last dump comes without it fails")
      ->needs("--check-redraw");
  std::string dumpAfter;
  cli.add_option("--dump-after", dumpAfter,
                 "Count the frames of --dump-draw from each load of this scene (MainUI, Vavovi, ...) rather\n"
                 "than from the start: the login takes real time, so a frame number alone lands anywhere")
      ->needs("--dump-draw");
  std::vector<std::string> taps;
  cli.add_option("--tap", taps,
                 "PATH@FRAME: at that frame of the tour (counted as --dump-draw's), tap the centre of what the\n"
                 "object at PATH draws, through the pointer as a player's tap; PATH@FRAME+DX,DY drags from there\n"
                 "by DX, DY window pixels instead; may be given more than once")
      ->needs("--dump-draw");
  std::string verifyFile;
  cli.add_option("--verify", verifyFile, "Replay a record file (data/replays) headless, print its summary, exit 0 when it verifies");
  std::string verifyWatchedFile;
  cli.add_option("--verify-watched", verifyWatchedFile,
                 "Replay a stored game's replay item (its JSON form) headless under the replay setup a watcher\n"
                 "gets, with the built-in configuration of the data folder; print its summary, exit 0 when it\n"
                 "ends with every step read. The client runs itself so before it plays another player's replay")
      ->excludes("--verify");
  CLI11_PARSE(cli, argc, argv);
  if (!verifyFile.empty()) return Vavovi::RunVerifyCommand(verifyFile, dataOption);
  if (!verifyWatchedFile.empty()) return Vavovi::RunVerifyWatchedCommand(verifyWatchedFile, dataOption);
  // A log that cannot be played stops the run before anything starts.
  std::optional<Vavovi::InputLog> playLog;
  if (!playInput.empty()) {
    playLog.emplace();
    if (const std::string error = Vavovi::ReadInputLogFile(playInput, *playLog); !error.empty()) {
      std::fprintf(stderr, "dudod : %s\ndudod : exits %d: the input log cannot be played\n", error.c_str(), kFailed);
      return kFailed;
    }
    battleStart = playLog->Start;
    frames = playLog->Frames;
  }
  const auto started = std::chrono::steady_clock::now();
  // The loop's own stop: the shell then quits and the local servers stop,
  // as on every other way out.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::int64_t ticks = 0;
  int exitCode = 0;
  // The first failure of the run, told again as its last line: a failed run
  // always says why, whatever came after it in the log.
  std::string failure;
  const auto fail = [&exitCode, &failure](int code, const std::string& why) {
    EngineLog::Log("dudod : " + why);
    if (exitCode != 0) return;
    exitCode = code;
    failure = why;
  };
  // Before the loop a refusal ends the run at once.
  const auto refuse = [&fail](const std::string& why) {
    fail(kFailed, why);
    EngineLog::SetSink(nullptr);
    std::fprintf(stderr, "dudod : exits %d: %s\n", kFailed, why.c_str());
    return kFailed;
  };
  {
    // A battle reads "now" from its own frames: the clock moves one frame
    // delta a frame, from its anchor, whatever the machine's clock says; its
    // effects draw from their own seed, so a replay looks the same too.
    auto battleClock = std::make_shared<Engine::ManualUtcClock>(
        std::chrono::system_clock::time_point(std::chrono::seconds(battleStart.ClockAnchor)));
    Engine::WorldSettings worldSettings;
    // The client's "now" stands still while a redraw is checked.
    std::shared_ptr<Vavovi::HoldableUtcClock> redrawClock;
    if (checkRedraw && !battle) {
      redrawClock = std::make_shared<Vavovi::HoldableUtcClock>();
      worldSettings.Clock = redrawClock;
    }
    if (battle) {
      worldSettings.FrameDelta = 1.0 / 60.0;
      worldSettings.Clock = battleClock;
      worldSettings.RandomSeed = battleStart.EffectSeed;
    }
    if (playLog) {
      worldSettings.ScreenWidth = playLog->ScreenWidth;
      worldSettings.ScreenHeight = playLog->ScreenHeight;
    }
    Engine::World world(worldSettings);
    // The shipped packs give every sprite the scenes draw: a name none of
    // them gives is reported as the scene loads, with a window or without.
    world.GetResources().ReportUnknownSprites = true;
    std::optional<Vavovi::InputLogPlayer> player;
    std::optional<Vavovi::RoadDriver> road;
    // Whether the client awaits a game server's answer that a screen waits
    // on (set when the client boots from its first scene, not for the level
    // tester's battle).
    std::function<bool()> awaitingAnswer;
    std::optional<Vavovi::InputLogRecorder> recorder;
    auto& app = world.Application();
    app.Device.InternetReachability = Engine::DetectInternetReachability();
    Engine::ReadSystemDeviceFacts(app.Device);
    // An unreadable or refused settings file stops the run: going on with the
    // defaults would quietly talk to another server than the one named.
    if (const auto file = Vavovi::ChooseClientSettingsFile(settingsOption, app.ConfigPath)) {
      auto loaded = Vavovi::LoadClientSettings(*file);
      if (!loaded.Settings) {
        return refuse(loaded.Error);
      }
      Vavovi::ApplyClientSettings(std::move(*loaded.Settings));
    }
    if (!serverOption.empty()) {
      Vavovi::ClientSettings settings = Vavovi::CurrentClientSettings();
      if (!ParseServer(serverOption, settings.LoginAddress, settings.LoginPort)) {
        return refuse("--server wants HOST:PORT");
      }
      Vavovi::ApplyClientSettings(std::move(settings));
    }
    // One client at a time over the player's files: a second one would make
    // a device id and an account of its own, and write the same files.
    std::optional<Engine::FolderLock> configLock(std::in_place, app.ConfigPath, std::chrono::seconds(0));
    if (!configLock->Held()) {
      EngineLog::Log("dudod : another dudod runs over \"" + app.ConfigPath.string() + "\"; waiting for it to end");
      configLock.reset();
      configLock.emplace(app.ConfigPath, std::chrono::seconds(30));
    }
    if (!configLock->Held()) {
      return refuse("cannot run over \"" + app.ConfigPath.string() + "\" (" + configLock->Error() + ")");
    }
    // A crash between a write of the preferences and its rename leaves a
    // temporary; with the folder held, only a dead writer's can be left.
    (void)Engine::SweepStaleTemporaries(app.ConfigPath);
    Engine::Preferences prefs(app.ConfigPath / "preferences.json");
    Vavovi::AppPrefs::SetPreferences(&prefs);
    // The language the settings choose is kept there, read at every boot.
    Vessa::Extensions::Tessel::LocalizationManager::SetPreferences(&prefs);
    app.Device.DeviceUniqueIdentifier = Engine::InstallationDeviceId(app.ConfigPath, prefs);
    if (!dataOption.empty()) {
      app.StreamingAssetsPath = dataOption;
    } else if (auto found = Engine::FindDataFolder(Engine::ProgramPath().parent_path()); !found.empty()) {
      app.StreamingAssetsPath = found;
    } else {
      EngineLog::Log("dudod : no data folder beside the program (" + Engine::ProgramPath().string() +
                     "); give one with --data");
    }
    EngineLog::Log("dudod : data from \"" + app.StreamingAssetsPath.string() + "\"");
    // A watched replay is checked by this program run again as a child:
    // the headless run would take this process's application over.
    VavoviScripts::GuiComponent::SetWatchedReplayCheck(
        Vavovi::WatchedReplayChildCheck{"/proc/self/exe", app.StreamingAssetsPath, Vavovi::kWatchedReplayCheckTimeLimit, {}});

    // A window was asked for: without one the run fails instead of going on
    // unseen.
    const bool windowNeeded = wantWindow || !screenshot.empty();
    std::shared_ptr<Engine::SdlBackend> window;
    std::string noWindow;
    if (offscreen) {
      Engine::SdlSettings settings;
      settings.Offscreen = true;
      settings.Width = worldSettings.ScreenWidth;
      settings.Height = worldSettings.ScreenHeight;
      settings.Audio = false;
      window = Engine::SdlBackend::Create(settings, &noWindow);
      if (!window) {
        return refuse("cannot draw offscreen: " + noWindow);
      }
    } else if (!headless && (HasDisplay() || windowNeeded)) {
      Engine::SdlSettings settings;
      // A replay opens its window at the log's size.
      settings.Width = playLog ? playLog->ScreenWidth : prefs.GetInt(kWidthKey, 540);
      settings.Height = playLog ? playLog->ScreenHeight : prefs.GetInt(kHeightKey, 960);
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
      if (!window->IsOffscreen()) app.Device.Platform = Engine::RuntimePlatform::LinuxPlayer;
    } else if (windowNeeded) {
      return refuse("cannot show a window: " + noWindow);
    } else if (!headless) {
      EngineLog::Log("dudod : no window can be shown: " + noWindow + "; running headless");
    }
    if (demo) {
      world.Scenes().SetFolder(app.StreamingAssetsPath / "scenes");
      Engine::LoadResourcePack(world, app.StreamingAssetsPath / "packs" / "demo");
      if (!world.LoadScene("SdlDemo")) EngineLog::Log("dudod : the demo scene is missing");
    }

    // No login server named anywhere: the loopback servers of this process.
    std::unique_ptr<Vavovi::LocalServers> local;
    if (!demo && !battle && Vavovi::CurrentClientSettings().LoginAddress.empty()) {
      try {
        local = std::make_unique<Vavovi::LocalServers>(app.StreamingAssetsPath);
      } catch (const std::exception& e) {
        Vavovi::AppPrefs::SetPreferences(nullptr);
        Vessa::Extensions::Tessel::LocalizationManager::SetPreferences(nullptr);
        return refuse(std::string("the local servers did not start: ") + e.what());
      }
      Vavovi::ApplyClientSettings(local->Apply(Vavovi::CurrentClientSettings()));
      EngineLog::Log("dudod : local mode, login server on 127.0.0.1:" + std::to_string(local->LoginPort()));
    }
    // Every dialog a scene shows is also a line on standard output, in every
    // mode, so scripts that read the boot's dialogs keep working.
    int dialogsShown = 0;
    const auto dialogLines = Vavovi::Dialogs::Shown().Add([&dialogsShown](const Vavovi::ShownDialog& shown) {
      ++dialogsShown;
      std::printf("dudod : dialog: %s\n", Vavovi::Dialogs::ConsoleLine(shown).c_str());
      std::fflush(stdout);
    });
    bool quitAsked = false, loggedIn = false, toldUnkept = false;
    // The level tester's game ends the run once it is decided.
    std::optional<Vavovi::BattleModeEnd> battleEnd;
    bool battleDecided = false;
    auto quitListener = Vavovi::Zozad::Get().HandleApplicationQuit.AddActionListener(
        Vessa::Callback<void()>([&quitAsked] { quitAsked = true; }));
    auto loginListener = Vavovi::Zozad::Get().GameLoggedIn.AddActionListener(Vessa::Callback<void()>([&] {
      if (loggedIn) return;
      loggedIn = true;
      if (!exitAfterLogin) return;
      const auto ms =
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
      const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
      const auto data = cache ? cache->Data() : nullptr;
      // A new player has no name yet: then the id stands alone, without the
      // name's gap in front of it. The name is the server's text: a line
      // break in it must not make a second line for the scripts that read
      // this one.
      std::string name = data ? data->PlayerName.value_or("") : "";
      for (auto& c : name)
        if (c == '\r' || c == '\n') c = ' ';
      std::printf("dudod : logged in as %s%s(id %lld) in %lld ms\n", name.c_str(), name.empty() ? "" : " ",
                  data ? static_cast<long long>(data->Id) : 0LL, static_cast<long long>(ms));
      std::fflush(stdout);
    }));

    // The first scene's start-up component builds the application (the
    // fourteen modules and the shell). The demo keeps its own scene and
    // starts the shell directly.
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world.Components());
    Vavovi::RegisterClientComponents(world.Components());
    Vavovi::RegisterDialogComponents(world.Components());
    Vavovi::RegisterPageComponents(world.Components());
    if (demo) {
      TesselRezApplication::Initialize();
    } else if (battle) {
      // The shell first, so its tick and queue lead every fixed step.
      TesselRezApplication::Initialize();
      TesselRezSingleton::Instance();
      LoadUiPack(world, app.StreamingAssetsPath);
      if (const std::string error = Vavovi::OpenBattleScene(world, app.StreamingAssetsPath, battleStart);
          !error.empty()) {
        fail(kFailed, "the battle did not start: " + error);
        frames = 0;
      } else {
        battleEnd.emplace(std::cout);
        EngineLog::Log("dudod : battle of level \"" + battleStart.Level + "\"" +
                       (playLog ? " played from \"" + playInput + "\"" : std::string()));
        if (playLog) player.emplace(world, *playLog);
        if (!recordInput.empty()) recorder.emplace(world, battleStart);
      }
    } else {
      world.Scenes().SetFolder(app.StreamingAssetsPath / "scenes");
      // The application's built-in resources: the configuration a boot
      // without downloads ("NRM") reads.
      if (!Engine::LoadResourcePack(world, app.StreamingAssetsPath / "packs" / "builtin").Loaded)
        EngineLog::Log("dudod : the built-in resources (packs/builtin) are missing");
      // The card images every reward, tile and window draws from.
      if (!Engine::LoadResourcePack(world, app.StreamingAssetsPath / "packs" / "cards").Loaded)
        EngineLog::Log("dudod : the card images (packs/cards) are missing");
      LoadUiPack(world, app.StreamingAssetsPath);
      // A level started from the main screen loads the battle scene: its
      // components, the board's matching and its pictures are there first.
      Vavovi::Game::RegisterBattleViewComponents(world.Components());
      Vavovi::Game::PieceMatchCollection::RegisterWithBoard();
      if (!Engine::LoadResourcePack(world, app.StreamingAssetsPath / "packs" / "battle").Loaded)
        EngineLog::Log("dudod : the battle's pictures (packs/battle) are missing");
      // The world outlives the loop, so the listener never outlives it.
      world.SceneLoaded.Add([&world](const std::string& name) {
        EngineLog::Log("dudod : scene \"" + name + "\" loaded");
        if (name == "Vavovi" && !Vavovi::UseTheBattleScenesPieceShape(world))
          EngineLog::Log("dudod : the battle scene has no piece shape");
      });
      if (!world.LoadScene("GameBegin")) EngineLog::Log("dudod : the first scene \"GameBegin\" is missing");
      // The client's own clock and servers run as they do live; the log
      // brings its taps at their frames, its clock held while the game
      // server's answer is awaited.
      const auto awaitsAnswer = [] {
        const auto& client = Vavovi::VavoviClientGlobal::GameClient();
        if (!client) return false;
        // Not the heartbeat's and the statistics' channels: no screen
        // waits on their answers, and on a loaded machine their round
        // trips would spend the run's waiting a few frames at a time.
        for (std::int32_t channel = 0; channel < client->ResultChannelSize(); ++channel)
          if (channel != Vavovi::GameNetworkSubSystem::HeartBeatChannel &&
              channel != Vavovi::SupportSenders::StatChannel && client->IsChannelBusy(channel))
            return true;
        return false;
      };
      awaitingAnswer = awaitsAnswer;
      if (playLog) {
        player.emplace(world, *playLog);
        player->HoldWhile(awaitsAnswer);
      }
      if (roadLevels > 0) {
        road.emplace(roadLevels, awaitsAnswer);
        // The road ends itself; the bound only stops one that never does.
        if (frames < 0) frames = kRoadMaxFrames;
      }
    }
    auto tickCounter = TesselRezApplication::UpdateAction().AddActionListener(
        Vessa::Callback<void()>([&ticks] { ++ticks; }));
    TesselRezSingleton::Instance()->Initialize();
    EngineLog::Log(window && window->IsOffscreen() ? "dudod : drawing offscreen (" + window->Name() + ")"
                   : window ? "dudod : running in a window (" + window->Name() + ")"
                            : std::string("dudod : running on the headless engine, no window"));

    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    auto last = next;
    std::int64_t frame = 0;
    // Frames of --dump-draw count from the latest load of --dump-after's
    // scene; before it loads nothing is dumped.
    // The level tester's battle is loaded before the loop.
    std::int64_t dumpFrom = dumpAfter.empty() || world.ActiveSceneName() == dumpAfter ? 0 : -1;
    const std::uint64_t dumpListener = world.SceneLoaded.Add([&](const std::string& name) {
      if (name == dumpAfter) dumpFrom = frame;
    });
    std::int64_t tourHeld = 0;
    // With a played log and no --dump-after, a tour's frames are the log's
    // own, which hold while the log waits for a scene, a window or an
    // answer: a dump then lands where the log's taps do, however long the
    // waits took.
    const bool tourOnLogFrames = player && dumpAfter.empty();
    // The tour frame last acted on: a frame held over several loop frames
    // taps, drags and dumps once.
    std::int64_t lastTourFrame = -1;
    // Whether --redraw-when-shown's object has shown, its first frame dumped.
    bool firstShown = false;
    bool closed = false;
    bool failedBoot = false, timedOut = false;
    while (!g_stop && !quitAsked && (frames < 0 || frame < frames + (player ? player->WaitedFrames() : 0))) {
      if (exitAfterLogin) {
        if (loggedIn) break;
        if (dialogsShown > 0) {
          failedBoot = true;
          break;
        }
        if (std::chrono::steady_clock::now() - started > kLoginBudget) {
          timedOut = true;
          break;
        }
      }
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
        if (player) player->BeforeFrame(world);
        if (recorder) recorder->BeforeFrame(world);
        // A battle never takes a measured delta: a slow frame slows it down.
        // Nor does a played log: its events stand at frames of 1/60 s, so a
        // drawn run plays what a headless one does, however long the
        // machine takes to draw a frame. Nor does an offscreen run that is
        // not paced: its frames come as fast as the machine draws them, and
        // a tap or a dump at a frame would land at a time of the machine's
        // speed.
        const bool fixedStep = frame == 0 || battle || player || (fast && window->IsOffscreen());
        world.Step(fixedStep ? world.GetTime().FrameDelta() : delta);
      } else {
        if (player) player->BeforeFrame(world);
        if (recorder) recorder->BeforeFrame(world);
        world.Step();
      }
      if (battle)
        battleClock->Advance(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(1.0 / 60.0)));
      ++frame;
      // A save the local store could not write is told once a run: the
      // game goes on, but what is played since may not outlive the run.
      // Told on the main screen: a window opened over the loading screen
      // would go with it, unread.
      if (local && loggedIn && !toldUnkept && local->Game().UnkeptSaves() > 0 &&
          world.ActiveSceneName() == "MainUI") {
        toldUnkept = true;
        EngineLog::Log("dudod : the save could not be written to \"" + local->SavesFolder().string() +
                       "\"; the player is told that progress may not be kept");
        VavoviScripts::GuiComponent::ShowOkText(Vavovi::Client::ClientText::Key_System_ProgressNotKept);
      }
      if (road) {
        road->AfterFrame(world);
        if (road->Done() || !road->Failure().empty()) break;
      }
      // Whether this frame waited on the outside, to be paced below: a log's
      // or the road's wait, or a tour before --dump-after's scene. A tour's
      // frames also hold while a server's answer is awaited, as a log's do:
      // what a tap or a dump waits for opens on the answer, however many
      // frames a loaded machine runs meanwhile.
      bool awaited = (player && player->Holding()) || (road && road->Waiting()) || dumpFrom < 0;
      if (!tourOnLogFrames && dumpFrom >= 0 && tourHeld < kTourHoldFrames && awaitingAnswer && awaitingAnswer()) {
        ++dumpFrom;
        ++tourHeld;
        awaited = true;
      }
      const std::int64_t tourFrame = tourOnLogFrames ? frame - player->WaitedFrames()
                                     : dumpFrom >= 0 ? frame - dumpFrom
                                                     : -1;
      const bool freshTourFrame = tourFrame >= 0 && tourFrame != lastTourFrame;
      if (tourFrame >= 0) lastTourFrame = tourFrame;
      bool tapFailed = false;
      if (freshTourFrame)
        for (const std::string& tap : taps)
          if (const std::string error = Vavovi::TapAtTourFrame(world, tap, tourFrame); !error.empty()) {
            fail(kFailed, error);
            tapFailed = true;
          }
      if (tapFailed) break;
      // A screen's first draw, before anything has drawn it again: what a
      // redraw of the same data changes there, its opening drew otherwise.
      if (freshTourFrame && !redrawWhenShown.empty() && !firstShown) {
        const Engine::SceneObject* shown = world.Find(redrawWhenShown);
        if (shown && Vavovi::SeenInView(world, *shown)) {
          firstShown = true;
          std::cout << "dump-draw frame " << tourFrame << " of scene \"" << world.ActiveSceneName()
                    << "\", the first that shows " << redrawWhenShown << "\n"
                    << Vavovi::DumpDraw(world) << Vavovi::CheckRedraw(world, redrawClock.get(), redrawWhenShown)
                    << std::flush;
        }
      }
      if (freshTourFrame && std::find(dumpDraw.begin(), dumpDraw.end(), tourFrame) != dumpDraw.end()) {
        std::cout << "dump-draw frame " << tourFrame << " of scene \"" << world.ActiveSceneName() << "\"\n"
                  << Vavovi::DumpDraw(world) << std::flush;
        // At the tour's last dump only: what the redraw leaves (a tip shown
        // again, rows built anew) would otherwise be in the dumps after it.
        if (checkRedraw && tourFrame == *std::max_element(dumpDraw.begin(), dumpDraw.end()))
          std::cout << Vavovi::CheckRedraw(world, redrawClock.get()) << std::flush;
      }
      // The tour is over at its last dump.
      if (freshTourFrame && !dumpDraw.empty() && tourFrame == *std::max_element(dumpDraw.begin(), dumpDraw.end())) {
        if (!redrawWhenShown.empty() && !firstShown) {
          fail(kFailed, "nothing of " + redrawWhenShown + " was shown by the tour's last dump");
        }
        break;
      }
      if (battleEnd)
        if (const std::optional<int> status = battleEnd->AfterFrame(world)) {
          if (*status != 0) fail(*status, "the battle did not start: " + battleEnd->Refusal());
          battleDecided = true;
          break;
        }
      if (fast && awaited) std::this_thread::sleep_for(kAwaitPace);
      if (!fast) {
        int rate = world.GetTime().TargetFrameRate();
        double seconds = window && rate > 0 ? 1.0 / rate : world.GetTime().FrameDelta();
        next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        std::this_thread::sleep_until(next);
      }
    }
    const char* why = road && road->Done() ? "the road is done"
                      : battleDecided  ? (exitCode == 0 ? "the battle ended" : "the battle did not start")
                      : g_stop       ? "interrupted"
                      : closed       ? "window closed"
                      : quitAsked    ? "quit asked"
                      : loggedIn && exitAfterLogin ? "logged in"
                      : failedBoot   ? "the boot failed"
                      : timedOut     ? "no login within 10 s"
                                     : "frames done";
    if (exitAfterLogin && !loggedIn) fail(kNoLogin, std::string("no login: ") + why);
    if (road && !road->Done())
      fail(kFailed, road->Failure().empty() ? std::string("the road did not end within its frames") : road->Failure());
    // A scripted run whose progress the store could not keep did not do
    // what it was run for, however far it got.
    if (local && (road || playLog) && local->Game().UnkeptSaves() > 0) {
      fail(kFailed, std::to_string(local->Game().UnkeptSaves()) +
                        " writes of the save failed; the run's progress may not be kept");
    }
    // A log whose waiting ran out went on tapping blind; what it reached
    // after that is luck, so the run fails however it ended.
    if (player && !player->RanOut().empty()) fail(kFailed, player->RanOut());
    if (battle && exitCode == 0) {
      char digest[32];
      std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(Engine::FrameHash(world)));
      EngineLog::Log(std::string("dudod : battle frame hash ") + digest);
      std::snprintf(digest, sizeof digest, "%016llx",
                    static_cast<unsigned long long>(Vavovi::BattleBoardDigest(world)));
      EngineLog::Log(std::string("dudod : battle board digest ") + digest);
    }
    if (recorder) {
      const Vavovi::InputLog log = recorder->Log(world);
      if (const std::string error = Vavovi::WriteInputLogFile(recordInput, log); !error.empty()) {
        fail(kFailed, error);
      } else {
        EngineLog::Log("dudod : wrote the input log \"" + recordInput + "\" (" + std::to_string(log.Frames) +
                       " frames, " + std::to_string(log.Input.Events.size()) + " events)");
      }
    }
    EngineLog::Log("dudod : " + std::string(why) + " after " + std::to_string(frame) + " frames, " +
                   std::to_string(ticks) + " ticks; quitting");
    if (window) {
      if (!screenshot.empty()) {
        std::string error;
        if (window->SaveScreenshot(screenshot, &error)) {
          EngineLog::Log("dudod : saved the last frame as \"" + screenshot + "\"");
        } else {
          fail(kFailed, "the screenshot was not saved: " + error);
        }
      }
    }
    // An offscreen surface has no window to keep, and a replay's window took
    // the log's size, not the player's.
    if (window && !window->IsOffscreen() && !playLog) {
      if (!window->FullScreen()) {
        prefs.SetInt(kWidthKey, window->WindowWidth());
        prefs.SetInt(kHeightKey, window->WindowHeight());
        prefs.SetInt(kXKey, window->WindowX());
        prefs.SetInt(kYKey, window->WindowY());
      }
      prefs.SetInt(kFullScreenKey, window->FullScreen() ? 1 : 0);
      if (!prefs.Save()) EngineLog::Log("dudod : the window settings could not be saved");
    }
    world.SceneLoaded.Remove(dumpListener);
    tickCounter->Dispose();
    quitListener->Dispose();
    loginListener->Dispose();
    TesselRezApplication::Quit();
    Vavovi::Dialogs::Shown().Remove(dialogLines);
    VavoviScripts::GuiComponent::SetWatchedReplayCheck(nullptr);
    // After the shell has quit, so no module talks to a stopped server.
    local.reset();
    Vavovi::AppPrefs::SetPreferences(nullptr);
    Vessa::Extensions::Tessel::LocalizationManager::SetPreferences(nullptr);
  }
  EngineLog::SetSink(nullptr);
  if (exitCode != 0) std::fprintf(stderr, "dudod : exits %d: %s\n", exitCode, failure.c_str());
  return exitCode;
}
