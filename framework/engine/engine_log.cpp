#include "framework/engine/engine_log.h"

#include <cstdio>
#include <mutex>

namespace Vessa::Extensions::Tessel {

namespace {
struct State {
  std::mutex Lock;
  EngineLog::Sink Sink;
};
State& GetState() {
  static State state;
  return state;
}
}  // namespace

std::string_view EngineLog::LevelName(EngineLogLevel level) {
  switch (level) {
    case EngineLogLevel::Warning: return "Warning";
    case EngineLogLevel::Error: return "Error";
    default: return "Log";
  }
}

void EngineLog::Write(EngineLogLevel level, std::string_view line) {
  auto& s = GetState();
  const std::lock_guard<std::mutex> lock(s.Lock);
  if (s.Sink) {
    s.Sink(level, line);
    return;
  }
  std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LevelName(level).size()), LevelName(level).data(),
               static_cast<int>(line.size()), line.data());
}

EngineLog::Sink EngineLog::SetSink(Sink sink) {
  auto& s = GetState();
  const std::lock_guard<std::mutex> lock(s.Lock);
  auto old = std::move(s.Sink);
  s.Sink = std::move(sink);
  return old;
}

}  // namespace Vessa::Extensions::Tessel
