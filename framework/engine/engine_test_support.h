#pragma once
// Test helpers of the engine bindings: the engine device installed (so the
// framework's logs reach the engine log) and the engine log recorded.
#include <string>
#include <utility>
#include <vector>

#include "framework/engine/engine_log.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/engine/tessel_rez_device.h"
#include "framework/foundation/environment.h"

namespace Vessa::Extensions::Tessel::Testing {

// Records engine log lines while it lives; installs the engine device.
class LogRecorder {
public:
  struct Line {
    EngineLogLevel Level;
    std::string Text;
  };
  LogRecorder() {
    Environment::InitializeDevice(TesselRezDevice::Instance());
    previous_ = EngineLog::SetSink([this](EngineLogLevel level, std::string_view line) {
      lines_.push_back({level, std::string(line)});
    });
  }
  ~LogRecorder() { EngineLog::SetSink(std::move(previous_)); }
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  void Clear() { lines_.clear(); }
  // Lines containing `part`.
  std::size_t Count(std::string_view part) const {
    std::size_t n = 0;
    for (const auto& l : lines_)
      if (l.Text.find(part) != std::string::npos) ++n;
    return n;
  }
  bool Has(EngineLogLevel level, std::string_view part) const {
    for (const auto& l : lines_)
      if (l.Level == level && l.Text.find(part) != std::string::npos) return true;
    return false;
  }

private:
  std::vector<Line> lines_;
  EngineLog::Sink previous_;
};

}  // namespace Vessa::Extensions::Tessel::Testing
