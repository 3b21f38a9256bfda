#pragma once
// The framework device for the engine: the main-thread queue of the running
// application, the engine's fixed-step clock, and the engine log (with the
// development monitor, when one is attached).
//
// Threads: QueueAction and the log operations may be called from any thread.
#include <memory>

#include "framework/foundation/device.h"

namespace Vessa::Extensions::Tessel {

class TesselRezDevice final : public Device {
public:
  VESSA_DECLARE_TYPE()

  // The one device, created on first use.
  static const std::shared_ptr<TesselRezDevice>& Instance();

  // For an engine object type (a framework scene component type), the first
  // such component among the loaded scene objects, as TesselObjectResolver
  // finds it; null for every other type.
  std::shared_ptr<RootObject> GetService(const Type& serviceType) override;
  // "VavoviClient".
  std::string Location() const override { return "VavoviClient"; }
  // The engine's time at the start of the current fixed step; 0 without a
  // running world.
  float Time() const override;
  // UTC from the running world's clock (the system clock unless the world
  // was given another); the system clock without a running world.
  DateTime UtcNow() const override;
  void ObjectCreate(Object*) override {}
  // To the running application's queue. A null action is ignored. With no
  // application running (before Initialize, or after Quit) the action is
  // dropped and a warning written: nobody would ever run it.
  void QueueAction(Callback<void()> action) override;
  // Debug and Info as ordinary lines, Warning and Error as such; any other
  // value (All, or a combination) writes no line. The monitor, when the
  // application has one, gets every entry.
  void AddLog(LogMessageType type, const Boxed& message) override;
  void AddNetworkLog(LogMessageType type, Networking::NetworkDirection direction, const NullableString& sessionId,
                     const NullableString& channelId, const Boxed& message) override;
  // Network entries go to the monitor only: kept while the running
  // application has one.
  bool KeepsNetworkLogs() const override;
  void AddOperationLog(std::int32_t, const NullableString&, const NullableString&, const NullableString&, const Boxed&,
                       bool) override {}
  void AddResourceLog(const NullableString& key, const NullableString& path) override;
  void AddEntityLog(std::int64_t, std::int64_t, const NullableString&, EntityActionTypes, LogMessageType,
                    const Boxed&) override {}
  NullableString GetEnvironmentConfig(std::string_view) override { return std::nullopt; }

  // The text a log message is written as: a text as it is, a caught error as
  // its message, a log item as its message and error, anything else as its
  // debug text.
  static std::string MessageText(const Boxed& message);
};

}  // namespace Vessa::Extensions::Tessel
