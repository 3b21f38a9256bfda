#pragma once
// The process-wide service device: the framework reaches the engine only
// through it (clock, main-thread queue, logs, host configuration, services).
// Environment holds the current one; until the application shell installs
// the engine's device, DefaultDevice answers.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/foundation/boxed.h"
#include "framework/foundation/callback.h"
#include "framework/foundation/datetime.h"
#include "framework/foundation/status_codes.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"

namespace Vessa {

class Object;

// Log levels as bits; All is their union. Explicit values: never renumber.
enum class LogMessageType : std::int32_t {
  Debug = 1,
  Info = 2,
  Warning = 4,
  Error = 8,
  All = 15,
};

// What happened to a logic entity in an entity log entry. Explicit values.
enum class EntityActionTypes : std::int32_t {
  CreateEntity = 0,
  DestroyEntity = 1,
  AddOrReplaceValue = 2,
  RemoveValue = 3,
  AddedToLogic = 4,
  RemovedFromLogic = 5,
  Message = 6,
};

// Threads: QueueAction and every log operation may be called from any thread
// (socket threads queue packets and log); an implementation must make them
// safe. The other operations are called on the main thread.
class Device : public RootObject {
public:
  VESSA_DECLARE_TYPE()

  ~Device() override = default;

  // A service object registered for `serviceType`, or null.
  virtual std::shared_ptr<RootObject> GetService(const Type& serviceType) = 0;
  // A name of the running host.
  virtual std::string Location() const = 0;
  // Seconds of the device clock (LocalTime::Time()). A 32-bit float, as the
  // state machines' delays compare it.
  virtual float Time() const = 0;
  // The current UTC time. The one wall-clock reading of the framework: the
  // server clock reads it here so that a test device can set it.
  virtual DateTime UtcNow() const { return DateTime::UtcNow(); }
  // Told of each framework object while it is being constructed: only its
  // address is usable at that point.
  virtual void ObjectCreate(Object* obj) = 0;
  // Runs `action` on the main loop.
  virtual void QueueAction(Callback<void()> action) = 0;
  virtual void AddLog(LogMessageType type, const Boxed& message) = 0;
  virtual void AddNetworkLog(LogMessageType type, Networking::NetworkDirection direction,
                             const NullableString& sessionId, const NullableString& channelId,
                             const Boxed& message) = 0;
  // Whether AddNetworkLog keeps its entries anywhere. Callers may skip
  // making an entry (a network client redacts every packet it logs) for a
  // device that keeps none; a device that cannot tell keeps them.
  virtual bool KeepsNetworkLogs() const { return true; }
  virtual void AddOperationLog(std::int32_t level, const NullableString& category,
                               const NullableString& userId, const NullableString& ip, const Boxed& data,
                               bool successful) = 0;
  virtual void AddResourceLog(const NullableString& key, const NullableString& path) = 0;
  virtual void AddEntityLog(std::int64_t roomId, std::int64_t entityId, const NullableString& entityName,
                            EntityActionTypes actionType, LogMessageType messageType, const Boxed& value) = 0;
  // A configuration value of the host, or null.
  virtual NullableString GetEnvironmentConfig(std::string_view key) = 0;

protected:
  Device() = default;
};

// The device of a process that installs none: queued actions run at once on
// the caller's thread, every log entry is dropped, the clock counts from the
// device's creation, configuration values and services are absent.
//
// Threads: every operation may be called from any thread (it holds no
// mutable state).
class DefaultDevice : public Device {
public:
  VESSA_DECLARE_TYPE()

  DefaultDevice();

  // The one instance, created on first use and kept for the process.
  static const std::shared_ptr<DefaultDevice>& Default();

  std::shared_ptr<RootObject> GetService(const Type&) override { return nullptr; }
  std::string Location() const override { return {}; }
  // Seconds since construction: ticks elapsed times 1e-7 in double, then
  // narrowed to float.
  float Time() const override;
  void ObjectCreate(Object*) override {}
  void QueueAction(Callback<void()> action) override;
  void AddLog(LogMessageType, const Boxed&) override {}
  void AddNetworkLog(LogMessageType, Networking::NetworkDirection, const NullableString&,
                     const NullableString&, const Boxed&) override {}
  // Every entry is dropped, so none is worth making.
  bool KeepsNetworkLogs() const override { return false; }
  void AddOperationLog(std::int32_t, const NullableString&, const NullableString&, const NullableString&,
                       const Boxed&, bool) override {}
  void AddResourceLog(const NullableString&, const NullableString&) override {}
  void AddEntityLog(std::int64_t, std::int64_t, const NullableString&, EntityActionTypes, LogMessageType,
                    const Boxed&) override {}
  NullableString GetEnvironmentConfig(std::string_view) override { return std::nullopt; }

private:
  DateTime startTime_;
};

}  // namespace Vessa

VESSA_DECLARE_ENUM(Vessa::LogMessageType)
VESSA_DECLARE_ENUM(Vessa::EntityActionTypes)
