#include "platform/engine/log.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <vector>

namespace Engine {

namespace {
struct ListenerEntry {
  std::uint64_t id;
  std::shared_ptr<LogListener> listener;
  bool removed = false;
  // Its first failure was reported; later ones are not, so a listener that
  // fails on every line does not flood standard error.
  bool failureReported = false;
};

struct LogState {
  // Recursive: a listener may remove itself (or write a line) on the thread
  // that holds the lock.
  std::recursive_mutex lock;
  LogSink sink;
  std::vector<ListenerEntry> listeners;
  std::uint64_t nextId = 0;
};
LogState& State() {
  static LogState s;  // made on first use, not by static initialisation order
  return s;
}
thread_local bool t_inListener = false;

void DefaultSink(LogType type, std::string_view text) {
  const char* prefix = type == LogType::Error       ? "[error] "
                       : type == LogType::Exception ? "[exception] "
                       : type == LogType::Assert    ? "[assert] "
                       : type == LogType::Warning   ? "[warning] "
                                                    : "";
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

// A listener's failure goes straight to standard error: through the sink or
// the listeners it could fail again, or reach the failing listener itself.
void ReportListenerFailure(std::uint64_t id, const char* what) {
  std::fprintf(stderr, "[error] log listener %llu failed: %s (its later failures are not reported)\n",
               static_cast<unsigned long long>(id), what);
}

void Dispatch(LogState& s, const LogMessage& m) {
  if (t_inListener || s.listeners.empty()) return;
  // Reset however the dispatch ends: left set, every later line of this
  // thread would reach no listener at all.
  struct InListener {
    InListener() { t_inListener = true; }
    ~InListener() { t_inListener = false; }
  } inListener;
  // By index: a listener may add or remove listeners; a removed one is
  // skipped, an added one hears the next line.
  const std::size_t n = s.listeners.size();
  for (std::size_t i = 0; i < n && i < s.listeners.size(); ++i) {
    if (s.listeners[i].removed) continue;
    auto keep = s.listeners[i].listener;
    // One listener's failure is its own: the others still hear the line.
    const char* failure = nullptr;
    std::string what;
    try {
      (*keep)(m);
    } catch (const std::exception& e) {
      what = e.what();
      failure = what.c_str();
    } catch (...) {
      failure = "unknown exception";
    }
    if (failure && i < s.listeners.size() && !s.listeners[i].failureReported) {
      s.listeners[i].failureReported = true;
      ReportListenerFailure(s.listeners[i].id, failure);
    }
  }
  std::erase_if(s.listeners, [](const ListenerEntry& e) { return e.removed; });
}

void Write(LogType type, std::string_view text, std::string_view exceptionType) {
  LogState& s = State();
  std::lock_guard<std::recursive_mutex> g(s.lock);
  if (s.sink)
    s.sink(type, text);
  else
    DefaultSink(type, text);
  bool traced = type == LogType::Error || type == LogType::Exception || type == LogType::Assert;
  std::string trace = traced && !s.listeners.empty() && !t_inListener ? CaptureStackTrace(2) : std::string();
  Dispatch(s, LogMessage{type, text, trace, exceptionType});
}
}  // namespace

void WriteLog(LogType type, std::string_view text) { Write(type, text, {}); }

void LogException(const std::exception& e) {
  std::string type = DemangledTypeName(typeid(e).name());
  Write(LogType::Exception, e.what(), type);
}

LogSink SetLogSink(LogSink sink) {
  LogState& s = State();
  std::lock_guard<std::recursive_mutex> g(s.lock);
  LogSink old = std::move(s.sink);
  s.sink = std::move(sink);
  return old;
}

std::uint64_t AddLogListener(LogListener listener) {
  if (!listener) return 0;
  LogState& s = State();
  std::lock_guard<std::recursive_mutex> g(s.lock);
  s.listeners.push_back({++s.nextId, std::make_shared<LogListener>(std::move(listener))});
  return s.nextId;
}

bool RemoveLogListener(std::uint64_t id) {
  LogState& s = State();
  std::lock_guard<std::recursive_mutex> g(s.lock);
  for (auto& e : s.listeners)
    if (e.id == id && !e.removed) {
      e.removed = true;
      if (!t_inListener) std::erase_if(s.listeners, [](const ListenerEntry& x) { return x.removed; });
      return true;
    }
  return false;
}

std::string DemangledTypeName(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(mangled);
}

std::string CaptureStackTrace(int skipFrames, int maxFrames) {
  if (maxFrames <= 0) return {};
  std::vector<void*> frames(static_cast<std::size_t>(maxFrames + skipFrames + 1));
  int n = backtrace(frames.data(), static_cast<int>(frames.size()));
  std::unique_ptr<char*, void (*)(void*)> names(backtrace_symbols(frames.data(), n), std::free);
  std::string out;
  // Frame 0 is this function.
  for (int i = 1 + skipFrames; i < n && names; ++i) {
    std::string line = names.get()[i];
    // "binary(mangled+0x12) [0x...]": demangle the function when there is one.
    auto open = line.find('('), plus = line.find('+', open == std::string::npos ? 0 : open);
    if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
      std::string fn = line.substr(open + 1, plus - open - 1);
      line = DemangledTypeName(fn.c_str()) + "  " + line;
    }
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace Engine
