/*
 * Decides from the device's UTC clock and the client's state whether a reconnect attempt is due,
 * and hands back the end point to open; opening it is left to the caller.
 */
#include "framework/net/reconnect_timer.h"

#include "framework/foundation/environment.h"
#include "framework/foundation/format.h"
#include "framework/net/network_client.h"

namespace Vessa::Networking {

ReconnectTimer::ReconnectTimer() : last_(Environment::CurrentDevice().UtcNow()) {}

std::optional<IPEndPoint> ReconnectTimer::Check(const NetworkClient& client) {
  const DateTime now = Environment::CurrentDevice().UtcNow();
  // An elapsed time of exactly the span is already due.
  if (now - last_ < span_) return std::nullopt;
  last_ = now;
  std::optional<IPEndPoint> endPoint = client.EndPoint();
  if (client.IsConnected() || !endPoint || !client.TryReconnect()) return std::nullopt;
  return endPoint;
}

std::string ReconnectTimer::AttemptText(const IPEndPoint& endPoint) {
  return Format("Try reconnecting to {0}...", {endPoint.ToString()});
}

}  // namespace Vessa::Networking
