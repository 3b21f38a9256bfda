#pragma once
// One network log entry as listeners of the network log receive it. The
// client itself writes its entries through Logs, not through these types.
#include <memory>

#include "framework/foundation/boxed.h"
#include "framework/foundation/device.h"
#include "framework/foundation/status_codes.h"
#include "framework/foundation/text.h"

namespace Vessa::Networking {

struct NetworkLogEventArgs {
  NetworkLogEventArgs(LogMessageType type, NetworkDirection direction, NullableString sessionId,
                      NullableString channelId, Boxed message)
      : Type(type),
        Direction(direction),
        SessionId(std::move(sessionId)),
        ChannelId(std::move(channelId)),
        Message(std::move(message)) {}
  LogMessageType Type;
  NetworkDirection Direction;
  NullableString SessionId;
  NullableString ChannelId;
  Boxed Message;
};

class INetworkLog {
public:
  virtual ~INetworkLog() = default;
  virtual void AddNetworkLog(LogMessageType type, NetworkDirection direction, const NullableString& sessionId,
                             const NullableString& channelId, const Boxed& message) = 0;
};

// Drops every entry.
class EmptyNetworkLog final : public INetworkLog {
public:
  static const std::shared_ptr<EmptyNetworkLog>& Empty() {
    static const auto empty = std::make_shared<EmptyNetworkLog>();
    return empty;
  }
  void AddNetworkLog(LogMessageType, NetworkDirection, const NullableString&, const NullableString&,
                     const Boxed&) override {}
};

}  // namespace Vessa::Networking
