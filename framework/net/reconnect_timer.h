#pragma once
// ReconnectTimer: the schedule of a long-lived transport's reconnect check.
// Called once a second by the owner, it lets one attempt through at most
// every Span (5 seconds by default), and only while the connection is down,
// an end point is known and the client may reconnect.
#include <optional>
#include <string>

#include "framework/foundation/datetime.h"
#include "framework/net/ip_end_point.h"

namespace Vessa::Networking {

class NetworkClient;

class ReconnectTimer {
public:
  // The check's clock starts now.
  ReconnectTimer();

  TimeSpan Span() const { return span_; }
  void SetSpan(TimeSpan span) { span_ = span; }

  // The end point to open again, when the check is due and the client is
  // down; a due check restarts the window also when nothing is to be done.
  std::optional<IPEndPoint> Check(const NetworkClient& client);

  // The debug line logged before an attempt.
  static std::string AttemptText(const IPEndPoint& endPoint);

private:
  TimeSpan span_ = TimeSpan::FromSeconds(5);
  DateTime last_;
};

}  // namespace Vessa::Networking
