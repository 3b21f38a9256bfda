#pragma once
// The engine log: ordinary, warning, error, assertion and exception lines.
// Any thread may write; lines reach the sink one at a time, whole. The
// default sink writes to standard error ("[warning] ...", "[error] ...");
// tests and the windowed backend install their own.
//
// Beside the one sink, any number of message listeners hear every line with
// its stack trace and, for an exception, the exception's type: the error
// reporter of the application layer is one.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

// Values are kept: the framework maps them to its own levels.
enum class LogType { Log = 0, Warning = 1, Error = 2, Assert = 3, Exception = 4 };

using LogSink = std::function<void(LogType, std::string_view)>;

// One logged line as a message listener hears it.
struct LogMessage {
  LogType Type = LogType::Log;
  std::string_view Text;
  // Frames of the writer's stack, innermost first, one a line; empty for
  // plain lines and warnings (capturing them costs more than the line).
  std::string_view StackTrace;
  // The exception's type name for LogType::Exception ("std::out_of_range");
  // empty otherwise.
  std::string_view ExceptionType;
};
using LogListener = std::function<void(const LogMessage&)>;

void WriteLog(LogType type, std::string_view text);
inline void Log(std::string_view text) { WriteLog(LogType::Log, text); }
inline void LogWarning(std::string_view text) { WriteLog(LogType::Warning, text); }
inline void LogError(std::string_view text) { WriteLog(LogType::Error, text); }
// An exception: its message, its type and the stack where it is logged.
void LogException(const std::exception& e);
// Replaces the sink and returns the previous one; an empty sink restores the
// default. The sink runs under the log's lock: it must not write to the log.
LogSink SetLogSink(LogSink sink);

// Adds a listener for every line; returns its id for RemoveLogListener.
// Listeners run under the log's lock in the order added, on the writing
// thread. A line a listener writes goes to the sink only, never back to the
// listeners. Once RemoveLogListener returns the listener is never called
// again, not even by a line already being dispatched (on another thread the
// removal waits for that line; inside a listener the rest of the dispatch
// skips it). A listener that throws is reported once to standard error
// (never through the log); the line still reaches the other listeners, and
// every later line reaches them all.
std::uint64_t AddLogListener(LogListener listener);
bool RemoveLogListener(std::uint64_t id);

// The calling thread's stack, innermost first, one frame a line, without
// the frames of the log itself; at most maxFrames.
std::string CaptureStackTrace(int skipFrames = 0, int maxFrames = 32);
// A readable name of a type from its type_info name ("std::runtime_error").
std::string DemangledTypeName(const char* mangled);

}  // namespace Engine
