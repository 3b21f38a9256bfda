#pragma once
// Local stand-in for the framework log, used until `Logs` lands: error lines
// go to a replaceable sink (standard error by default) so tests can count them.
#include <functional>
#include <string>

namespace Vessa::Rez::Internal {

void LogError(const std::string& message);
// Replaces the sink; answers the previous one. An empty sink restores stderr.
std::function<void(const std::string&)> SetErrorSink(std::function<void(const std::string&)> sink);

}  // namespace Vessa::Rez::Internal
