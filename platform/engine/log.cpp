#include "platform/engine/log.h"

#include <cstdio>
#include <mutex>

namespace Engine {

namespace {
struct LogState {
  std::mutex lock;
  LogSink sink;
};
LogState& State() {
  static LogState s;  // made on first use, not by static initialisation order
  return s;
}
void DefaultSink(LogType type, std::string_view text) {
  const char* prefix = type == LogType::Error ? "[error] " : type == LogType::Warning ? "[warning] " : "";
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}
}  // namespace

void WriteLog(LogType type, std::string_view text) {
  LogState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  if (s.sink)
    s.sink(type, text);
  else
    DefaultSink(type, text);
}

LogSink SetLogSink(LogSink sink) {
  LogState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  LogSink old = std::move(s.sink);
  s.sink = std::move(sink);
  return old;
}

}  // namespace Engine
