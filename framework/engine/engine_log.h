#pragma once
// The engine's log as the framework writes it: ordinary, warning and error
// lines, passed to the engine layer's log (platform/engine/log.h), whose sink
// (standard error by default; dudod writes to its output, tests record)
// receives them with the engine's own lines.
//
// Threads: any thread may write; the sink is called under the engine log's
// lock, one line at a time, and must not write to the log itself.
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
  // Replaces the engine log's sink and answers the previous one; an empty
  // sink restores the engine's default.
  static Sink SetSink(Sink sink);
  // "Log", "Warning", "Error".
  static std::string_view LevelName(EngineLogLevel level);
};

}  // namespace Vessa::Extensions::Tessel
