#include "framework/engine/engine_log.h"

#include "platform/engine/log.h"

// The framework's front over the engine layer's log, so that the device's
// entries, the shell's lines and the engine's own problems share one sink.
namespace Vessa::Extensions::Tessel {

namespace {
Engine::LogType ToEngine(EngineLogLevel level) {
  switch (level) {
    case EngineLogLevel::Warning: return Engine::LogType::Warning;
    case EngineLogLevel::Error: return Engine::LogType::Error;
    default: return Engine::LogType::Log;
  }
}
EngineLogLevel FromEngine(Engine::LogType type) {
  switch (type) {
    case Engine::LogType::Warning: return EngineLogLevel::Warning;
    case Engine::LogType::Error: return EngineLogLevel::Error;
    default: return EngineLogLevel::Log;
  }
}
}  // namespace

std::string_view EngineLog::LevelName(EngineLogLevel level) {
  switch (level) {
    case EngineLogLevel::Warning: return "Warning";
    case EngineLogLevel::Error: return "Error";
    default: return "Log";
  }
}

void EngineLog::Write(EngineLogLevel level, std::string_view line) { Engine::WriteLog(ToEngine(level), line); }

EngineLog::Sink EngineLog::SetSink(Sink sink) {
  Engine::LogSink engineSink;
  if (sink) engineSink = [sink](Engine::LogType type, std::string_view text) { sink(FromEngine(type), text); };
  Engine::LogSink old = Engine::SetLogSink(std::move(engineSink));
  if (!old) return nullptr;
  return [old](EngineLogLevel level, std::string_view line) { old(ToEngine(level), line); };
}

}  // namespace Vessa::Extensions::Tessel
