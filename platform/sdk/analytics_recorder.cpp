/*
 * Keeps an in-memory log of analytics calls: each reporting method appends one Call with its kind
 * and arguments. Start, Resume and Stop also switch the running flag, but the other calls are
 * logged whatever its state.
 */
#include "platform/sdk/analytics_recorder.h"

namespace Sdk::Analytics {

// Returns the pointer by reference, so assigning to it replaces the recorder for later callers.
std::shared_ptr<AnalyticsRecorder>& AnalyticsRecorder::Current() {
  static std::shared_ptr<AnalyticsRecorder> recorder = std::make_shared<AnalyticsRecorder>();
  return recorder;
}

void AnalyticsRecorder::Start(const std::string& appId, const std::string& channel, const std::string& version) {
  running_ = true;
  calls_.push_back(Call{"start", {appId, channel, version}, 0, nullptr});
}
void AnalyticsRecorder::Resume() {
  running_ = true;
  calls_.push_back(Call{"resume", {}, 0, nullptr});
}
void AnalyticsRecorder::Stop() {
  running_ = false;
  calls_.push_back(Call{"stop", {}, 0, nullptr});
}
void AnalyticsRecorder::SetUser(const std::string& userId) { calls_.push_back(Call{"user", {userId}, 0, nullptr}); }
void AnalyticsRecorder::SetLevel(std::int64_t level) { calls_.push_back(Call{"level", {}, level, nullptr}); }
void AnalyticsRecorder::SetName(const std::string& name) { calls_.push_back(Call{"name", {name}, 0, nullptr}); }
void AnalyticsRecorder::Event(const std::string& name, std::shared_ptr<const Properties> properties) {
  // The property list is shared, not copied, and a null pointer is stored as null.
  calls_.push_back(Call{"event", {name}, 0, std::move(properties)});
}

}  // namespace Sdk::Analytics
