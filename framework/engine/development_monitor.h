#pragma once
// What the shell asks of the development state monitor (the inspector
// client of the networking layer): the shell attaches one, starts it, feeds
// it the device's log entries and stops it when the application quits. The
// monitor itself implements this interface where it is built.
#include "framework/foundation/boxed.h"
#include "framework/foundation/device.h"
#include "framework/foundation/text.h"
#include "framework/reactive/rez_path.h"

namespace Vessa::Extensions::Tessel {

class IDevelopmentMonitor {
public:
  virtual ~IDevelopmentMonitor() = default;
  // Tree paths whose events are not sent.
  virtual void AddDisabledPath(const Rez::RezPath& path) = 0;
  virtual void Start() = 0;
  virtual void Stop() = 0;
  // Any thread.
  virtual void AddLog(LogMessageType type, const Boxed& message) = 0;
  virtual void AddNetworkLog(LogMessageType type, Networking::NetworkDirection direction,
                             const NullableString& sessionId, const NullableString& channelId, const Boxed& message) = 0;
  virtual void AddResourceLog(const NullableString& key, const NullableString& path) = 0;
};

}  // namespace Vessa::Extensions::Tessel
