// The client program. It starts the application shell on the headless engine
// and runs the engine's loop (each fixed step fires the shell's tick), until
// SIGINT or SIGTERM, or until --frames frames have run; then it quits through
// the shell, so every module hears "Component.Stop" and "Component.Destroy".
#include <CLI/CLI.hpp>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>

#include "framework/engine/engine_log.h"
#include "framework/engine/rez_module.h"
#include "framework/engine/tessel_rez_application.h"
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

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{
      "dudod: the game client. Starts the application shell on the headless engine and runs its fixed-step loop\n"
      "(50 ticks a second, paced to real time) until interrupted (SIGINT, SIGTERM) or until --frames frames have\n"
      "run, then quits through the shell. Log lines go to standard output."};
  std::int64_t frames = -1;
  bool fast = false;
  cli.add_option("--frames", frames, "Quit after this many frames (60 a second); default: run until interrupted")
      ->check(CLI::NonNegativeNumber);
  cli.add_flag("--fast", fast, "Do not pace frames to real time");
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
    auto reporter = Vessa::Rez::RezModule::Create<LifecycleReporter>();
    TesselRezApplication::Initialize();
    auto tickCounter = TesselRezApplication::UpdateAction().AddActionListener(
        Vessa::Callback<void()>([&ticks] { ++ticks; }));
    TesselRezSingleton::Instance()->Initialize();
    EngineLog::Log("dudod : running on the headless engine");

    const auto frameTime = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(world.GetTime().FrameDelta()));
    auto next = std::chrono::steady_clock::now();
    std::int64_t frame = 0;
    while (!g_stop && (frames < 0 || frame < frames)) {
      world.Step();
      ++frame;
      if (!fast) {
        next += frameTime;
        std::this_thread::sleep_until(next);
      }
    }
    EngineLog::Log("dudod : " + std::string(g_stop ? "interrupted" : "frames done") + " after " +
                   std::to_string(frame) + " frames, " + std::to_string(ticks) + " ticks; quitting");
    tickCounter->Dispose();
    TesselRezApplication::Quit();
  }
  EngineLog::SetSink(nullptr);
  return 0;
}
