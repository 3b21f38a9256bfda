#pragma once
// The engine's log: ordinary, warning and error lines. The engine layer has no
// log of its own, so the framework keeps this one: the device's log entries,
// the shell's start-up lines and the scripts' Print land here. Lines go to a
// replaceable sink (standard error by default; dudod writes them to its
// output, tests record them).
//
// Threads: any thread may write; the sink is called under a lock, one line at
// a time.
#include <functional>
#include <string>
#include <string_view>

namespace Vessa::Extensions::Tessel {

enum class EngineLogLevel { Log = 0, Warning = 1, Error = 2 };

class EngineLog {
public:
  EngineLog() = delete;
  using Sink = std::function<void(EngineLogLevel level, std::string_view line)>;

  static void Log(std::string_view line) { Write(EngineLogLevel::Log, line); }
  static void LogWarning(std::string_view line) { Write(EngineLogLevel::Warning, line); }
  static void LogError(std::string_view line) { Write(EngineLogLevel::Error, line); }
  static void Write(EngineLogLevel level, std::string_view line);
  // Answers the previous sink; an empty sink restores standard error.
  static Sink SetSink(Sink sink);
  // "Log", "Warning", "Error".
  static std::string_view LevelName(EngineLogLevel level);
};

}  // namespace Vessa::Extensions::Tessel
