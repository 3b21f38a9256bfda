/*
 * Gives tests a device whose clock, settings and services they set by hand, and which keeps logs
 * in lists they can read back. One instance serves the whole process, and Install returns it after
 * a reset. A single mutex guards the plain state and readers get copies, so code under test may
 * log from other threads. Actions sent to the device either run at once or wait in its queue, as
 * the mode says.
 */
#include "testing/manual_device.h"

#include <algorithm>

#include "framework/foundation/environment.h"

namespace Vessa::Testing {

// A fixed start, so results that depend on the date do not change with the day the tests run.
DateTime ManualDevice::InitialUtc() { return DateTime(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc); }

std::shared_ptr<ManualDevice> ManualDevice::Install() {
  // Runs once, on the first Install. The shared_ptr is allocated and never deleted, so the device
  // is still there for code that runs while static objects are destroyed at exit.
  static const auto* device = [] {
    auto* d = new std::shared_ptr<ManualDevice>(std::make_shared<ManualDevice>());
    Environment::InitializeDevice(*d);
    return d;
  }();
  (*device)->Reset();
  // The same object each time: a second Install also wipes the state seen through pointers from
  // the first.
  return *device;
}

void ManualDevice::Reset() {
  {
    // The lock ends with this block, before the queue is replaced. Dropping queued actions
    // destroys their captures, and a destructor that calls the device would otherwise wait forever
    // on a mutex its own thread holds.
    const std::lock_guard<std::mutex> lock(mutex_);
    time_ = 0.0f;
    utc_ = InitialUtc();
    // After a reset, actions wait in the queue; a test that wants them run at once must ask for
    // Immediate again.
    mode_ = QueueModes::Queued;
    keepsNetworkLogs_ = true;
    location_.clear();
    config_.clear();
    services_.clear();
    logs_.clear();
    networkLogs_.clear();
    operationLogs_.clear();
    resourceLogs_.clear();
    entityLogs_.clear();
    created_.clear();
  }
  // Drop, without running, what an earlier test left queued: its captures
  // may be gone.
  queue_ = std::make_unique<Collections::ActionQueue>();
}

void ManualDevice::SetTime(float seconds) {
  const std::lock_guard<std::mutex> lock(mutex_);
  time_ = seconds;
}
void ManualDevice::AdvanceTime(float seconds) {
  const std::lock_guard<std::mutex> lock(mutex_);
  // Moves the running time alone. UtcNow stays put until AdvanceUtc or SetUtcNow, so a test that
  // needs both clocks to move advances both.
  time_ += seconds;
}
void ManualDevice::SetUtcNow(DateTime utc) {
  const std::lock_guard<std::mutex> lock(mutex_);
  utc_ = utc;
}
void ManualDevice::AdvanceUtc(TimeSpan span) {
  const std::lock_guard<std::mutex> lock(mutex_);
  utc_ = utc_ + span;
}
void ManualDevice::SetQueueMode(QueueModes mode) {
  const std::lock_guard<std::mutex> lock(mutex_);
  // Applies to actions queued from now on; those already waiting stay in the queue.
  mode_ = mode;
}
void ManualDevice::SetLocation(std::string location) {
  const std::lock_guard<std::mutex> lock(mutex_);
  location_ = std::move(location);
}
void ManualDevice::SetConfig(std::string key, NullableString value) {
  const std::lock_guard<std::mutex> lock(mutex_);
  // A second call with the same key replaces the value. A null value can be stored, and reads back
  // just like a missing key.
  config_[std::move(key)] = std::move(value);
}
void ManualDevice::AddService(const Type& serviceType, std::shared_ptr<RootObject> service) {
  const std::lock_guard<std::mutex> lock(mutex_);
  // The key is the address of the Type object, so a service is found under exactly the type it was
  // added with, not under a base type.
  services_[&serviceType] = std::move(service);
}

std::vector<LogEntry> ManualDevice::Logs() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  // Returns a copy made under the lock, so the caller can walk it while other threads go on
  // logging.
  return logs_;
}
std::vector<LogEntry> ManualDevice::Logs(LogMessageType type) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  std::vector<LogEntry> out;
  for (const auto& e : logs_)
    if (e.Type == type) out.push_back(e);
  return out;
}
std::vector<NetworkLogEntry> ManualDevice::NetworkLogs() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return networkLogs_;
}
std::vector<OperationLogEntry> ManualDevice::OperationLogs() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return operationLogs_;
}
std::vector<ResourceLogEntry> ManualDevice::ResourceLogs() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return resourceLogs_;
}
std::vector<EntityLogEntry> ManualDevice::EntityLogs() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return entityLogs_;
}
std::size_t ManualDevice::CreatedObjectCount() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  // Counts creations since the last Reset or ClearLogs, not objects still alive; nothing here
  // removes an entry.
  return created_.size();
}
bool ManualDevice::WasCreated(const void* obj) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  // Compares addresses without following them, so asking about a destroyed object is allowed. A
  // new object at a reused address gives the same answer.
  return std::find(created_.begin(), created_.end(), obj) != created_.end();
}
// Empties the logs and the list of created objects, but leaves the clocks, config, services, mode
// and queued actions as they are.
void ManualDevice::ClearLogs() {
  const std::lock_guard<std::mutex> lock(mutex_);
  logs_.clear();
  networkLogs_.clear();
  operationLogs_.clear();
  resourceLogs_.clear();
  entityLogs_.clear();
  created_.clear();
}

std::shared_ptr<RootObject> ManualDevice::GetService(const Type& serviceType) {
  const std::lock_guard<std::mutex> lock(mutex_);
  const auto it = services_.find(&serviceType);
  // A type that was not added gives null rather than an error.
  return it == services_.end() ? nullptr : it->second;
}
std::string ManualDevice::Location() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return location_;
}
float ManualDevice::Time() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return time_;
}
DateTime ManualDevice::UtcNow() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return utc_;
}
void ManualDevice::ObjectCreate(Object* obj) {
  const std::lock_guard<std::mutex> lock(mutex_);
  created_.push_back(obj);
}
void ManualDevice::QueueAction(Callback<void()> action) {
  QueueModes mode;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // The mode is copied so that the lock is free before the action runs. An action that logs or
    // reads the time takes the same mutex, and would hang if it were still held.
    mode = mode_;
  }
  if (mode == QueueModes::Immediate) {
    // Runs on the caller's thread before QueueAction returns; an empty action is skipped.
    if (action) action();
    return;
  }
  queue_->QueueAction(std::move(action));
}
void ManualDevice::AddLog(LogMessageType type, const Boxed& message) {
  const std::lock_guard<std::mutex> lock(mutex_);
  logs_.push_back({type, message});
}
void ManualDevice::AddNetworkLog(LogMessageType type, Networking::NetworkDirection direction,
                                 const NullableString& sessionId, const NullableString& channelId,
                                 const Boxed& message) {
  const std::lock_guard<std::mutex> lock(mutex_);
  networkLogs_.push_back({type, direction, sessionId, channelId, message});
}
void ManualDevice::SetKeepsNetworkLogs(bool keeps) {
  const std::lock_guard<std::mutex> lock(mutex_);
  // The flag is only reported by KeepsNetworkLogs. AddNetworkLog stores its entry whatever the
  // flag says.
  keepsNetworkLogs_ = keeps;
}
bool ManualDevice::KeepsNetworkLogs() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return keepsNetworkLogs_;
}
void ManualDevice::AddOperationLog(std::int32_t level, const NullableString& category, const NullableString& userId,
                                   const NullableString& ip, const Boxed& data, bool successful) {
  const std::lock_guard<std::mutex> lock(mutex_);
  operationLogs_.push_back({level, category, userId, ip, data, successful});
}
void ManualDevice::AddResourceLog(const NullableString& key, const NullableString& path) {
  const std::lock_guard<std::mutex> lock(mutex_);
  resourceLogs_.push_back({key, path});
}
void ManualDevice::AddEntityLog(std::int64_t roomId, std::int64_t entityId, const NullableString& entityName,
                                EntityActionTypes actionType, LogMessageType messageType, const Boxed& value) {
  const std::lock_guard<std::mutex> lock(mutex_);
  entityLogs_.push_back({roomId, entityId, entityName, actionType, messageType, value});
}
NullableString ManualDevice::GetEnvironmentConfig(std::string_view key) {
  const std::lock_guard<std::mutex> lock(mutex_);
  const auto it = config_.find(key);
  // A missing key and a key stored with null both come back as nullopt, so the caller cannot tell
  // them apart.
  return it == config_.end() ? std::nullopt : it->second;
}

}  // namespace Vessa::Testing

VESSA_DEFINE_TYPE(Vessa::Testing::ManualDevice, "Vessa.Testing.ManualDevice", &Vessa::Device::StaticType())
