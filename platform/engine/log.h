#pragma once
// The engine log: ordinary, warning and error lines. Any thread may write;
// lines reach the sink one at a time, whole. The default sink writes to
// standard error ("[warning] ...", "[error] ..."); tests and the windowed
// backend install their own.
#include <functional>
#include <string_view>

namespace Engine {

enum class LogType { Log = 0, Warning = 1, Error = 2 };

using LogSink = std::function<void(LogType, std::string_view)>;

void WriteLog(LogType type, std::string_view text);
inline void Log(std::string_view text) { WriteLog(LogType::Log, text); }
inline void LogWarning(std::string_view text) { WriteLog(LogType::Warning, text); }
inline void LogError(std::string_view text) { WriteLog(LogType::Error, text); }
// Replaces the sink and returns the previous one; an empty sink restores the
// default. The sink runs under the log's lock: it must not write to the log.
LogSink SetLogSink(LogSink sink);

}  // namespace Engine
