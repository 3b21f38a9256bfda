#pragma once
// A device for tests: a clock and a UTC time that the test sets, a main-thread
// queue that runs only when the test drains it (or at once, like the default
// device), and a record of every log entry, created object, configuration
// and service lookup.
//
// A process can install one non-default device, so tests share one instance:
// ManualDevice::Install() installs it on first use and resets it every time.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/action_queue.h"
#include "framework/foundation/device.h"

namespace Vessa::Testing {

struct LogEntry {
  LogMessageType Type;
  Boxed Message;
};

struct NetworkLogEntry {
  LogMessageType Type;
  Networking::NetworkDirection Direction;
  NullableString SessionId;
  NullableString ChannelId;
  Boxed Message;
};

struct OperationLogEntry {
  std::int32_t Level;
  NullableString Category;
  NullableString UserId;
  NullableString Ip;
  Boxed Data;
  bool Successful;
};

struct ResourceLogEntry {
  NullableString Key;
  NullableString Path;
  bool operator==(const ResourceLogEntry&) const = default;
};

struct EntityLogEntry {
  std::int64_t RoomId;
  std::int64_t EntityId;
  NullableString EntityName;
  EntityActionTypes ActionType;
  LogMessageType MessageType;
  Boxed Value;
};

// Threads: QueueAction, the log operations and ObjectCreate may be called
// from any thread; the setters and readers of recorded entries lock too.
class ManualDevice : public Device {
public:
  VESSA_DECLARE_TYPE()

  enum class QueueModes { Queued, Immediate };

  ManualDevice() = default;

  // The process's test device, installed into Environment on first use and
  // reset on every call.
  static std::shared_ptr<ManualDevice> Install();

  // Back to time 0, a fixed UTC time, queued mode, no entries, no config,
  // no services, empty location, network entries kept.
  void Reset();

  // Clock.
  void SetTime(float seconds);
  void AdvanceTime(float seconds);
  void SetUtcNow(DateTime utc);
  void AdvanceUtc(TimeSpan span);

  // Queue.
  void SetQueueMode(QueueModes mode);
  // Drains the queue once, as the main loop's tick does.
  void RunQueuedActions() { queue_->Update(); }
  std::size_t QueuedCount() const { return queue_->Count(); }

  // Host.
  void SetLocation(std::string location);
  void SetConfig(std::string key, NullableString value);
  void AddService(const Type& serviceType, std::shared_ptr<RootObject> service);
  // A device that keeps no network entries, as a release host without a
  // monitor; the entries handed to it are recorded all the same.
  void SetKeepsNetworkLogs(bool keeps);

  // What was recorded.
  std::vector<LogEntry> Logs() const;
  std::vector<LogEntry> Logs(LogMessageType type) const;
  std::vector<NetworkLogEntry> NetworkLogs() const;
  std::vector<OperationLogEntry> OperationLogs() const;
  std::vector<ResourceLogEntry> ResourceLogs() const;
  std::vector<EntityLogEntry> EntityLogs() const;
  std::size_t CreatedObjectCount() const;
  bool WasCreated(const void* obj) const;
  void ClearLogs();

  // Device.
  std::shared_ptr<RootObject> GetService(const Type& serviceType) override;
  std::string Location() const override;
  float Time() const override;
  DateTime UtcNow() const override;
  void ObjectCreate(Object* obj) override;
  void QueueAction(Callback<void()> action) override;
  void AddLog(LogMessageType type, const Boxed& message) override;
  void AddNetworkLog(LogMessageType type, Networking::NetworkDirection direction, const NullableString& sessionId,
                     const NullableString& channelId, const Boxed& message) override;
  bool KeepsNetworkLogs() const override;
  void AddOperationLog(std::int32_t level, const NullableString& category, const NullableString& userId,
                       const NullableString& ip, const Boxed& data, bool successful) override;
  void AddResourceLog(const NullableString& key, const NullableString& path) override;
  void AddEntityLog(std::int64_t roomId, std::int64_t entityId, const NullableString& entityName,
                    EntityActionTypes actionType, LogMessageType messageType, const Boxed& value) override;
  NullableString GetEnvironmentConfig(std::string_view key) override;

  // 2026-01-01 00:00 UTC: the UTC time after Reset.
  static DateTime InitialUtc();

private:
  mutable std::mutex mutex_;
  float time_ = 0.0f;
  DateTime utc_ = InitialUtc();
  QueueModes mode_ = QueueModes::Queued;
  bool keepsNetworkLogs_ = true;
  std::unique_ptr<Collections::ActionQueue> queue_ = std::make_unique<Collections::ActionQueue>();
  std::string location_;
  std::map<std::string, NullableString, std::less<>> config_;
  std::map<const Type*, std::shared_ptr<RootObject>> services_;
  std::vector<LogEntry> logs_;
  std::vector<NetworkLogEntry> networkLogs_;
  std::vector<OperationLogEntry> operationLogs_;
  std::vector<ResourceLogEntry> resourceLogs_;
  std::vector<EntityLogEntry> entityLogs_;
  std::vector<const void*> created_;
};

}  // namespace Vessa::Testing
