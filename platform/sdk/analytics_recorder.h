#pragma once
// The analytics SDK's stand-in: it records every call in order, so a test
// reads what an app told it. Nothing is uploaded.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Sdk::Analytics {

// Property values the service takes; kept in the order given.
using Value = std::variant<std::string, std::int64_t, double, bool>;
using Properties = std::vector<std::pair<std::string, Value>>;

class AnalyticsRecorder {
public:
  // The recorder the app reaches; a test may put a fresh one in.
  static std::shared_ptr<AnalyticsRecorder>& Current();

  struct Call {
    std::string Kind;  // "start", "resume", "stop", "user", "level", "name", "event"
    std::vector<std::string> Texts;
    std::int64_t Number = 0;
    // Events only; absent when the app gave none.
    std::shared_ptr<const Sdk::Analytics::Properties> Properties;
  };

  void Start(const std::string& appId, const std::string& channel, const std::string& version);
  void Resume();
  void Stop();
  void SetUser(const std::string& userId);
  void SetLevel(std::int64_t level);
  void SetName(const std::string& name);
  void Event(const std::string& name, std::shared_ptr<const Properties> properties);

  const std::vector<Call>& Calls() const { return calls_; }
  bool Running() const { return running_; }

private:
  std::vector<Call> calls_;
  bool running_ = false;
};

}  // namespace Sdk::Analytics
