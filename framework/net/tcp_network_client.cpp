/*
 * Joins a socket, a receive filter and a packet formatter into one network client. An outgoing
 * message is framed in ClientSendMessage and queued on the socket; incoming bytes pass from
 * OnReceived through the filter, and the decoded packages go to NotifyPacket. Socket handlers run
 * on the I/O thread and hand their connection's token on with the notification. State used from
 * several methods is guarded: the end point by its own lock, the latency record by the client's
 * lock, the unpack cap by being atomic. The long-term client differs in what it reports for an
 * error or a close.
 */
#include "framework/net/tcp_network_client.h"

#include "framework/foundation/errors.h"
#include "framework/net/crypto_keys.h"
#include "framework/net/packet_formatter.h"
#include "framework/net/tcp_packet_frame.h"
#include "framework/net/transport_error.h"

#include <algorithm>
#include <chrono>
#include "framework/types/data_exception.h"

namespace Vessa::Networking {

VESSA_DEFINE_ABSTRACT_TYPE(TcpNetworkClient, "Vessa.Networking.TcpNetworkClient", &NetworkClient::StaticType())
VESSA_DEFINE_ABSTRACT_TYPE(LongTermTcpNetworkClient, "Vessa.Networking.LongTermTcpNetworkClient",
                           &TcpNetworkClient::StaticType())

TcpNetworkClient::TcpNetworkClient(PacketFormats format, bool compressed, std::shared_ptr<const AesKey> aesKey,
                                   bool logEvent, bool queueAction)
    : TcpNetworkClient(format, compressed, std::move(aesKey), logEvent, queueAction,
                       std::make_unique<VessaPackageFilter>()) {}

// The filter has to exist before the socket client, since the handlers made here dereference it.
// They capture a bare this, so the socket must be stopped before any part of the object they use
// is destroyed.
TcpNetworkClient::TcpNetworkClient(PacketFormats format, bool compressed, std::shared_ptr<const AesKey> aesKey,
                                   bool logEvent, bool queueAction, std::unique_ptr<VessaPackageFilter> filter)
    : NetworkClient(32, 32), _filter(std::move(filter)), queueAction_(queueAction) {
  // The handlers go through the virtual slots, so a derived class's
  // handlers are the ones that run.
  _client = std::make_unique<TcpSocketClient>(TcpSocketClient::Handlers{
      [this](std::uint64_t token) {
        // A new connection is a new byte stream, so whatever the filter holds of a frame the last
        // one broke off is dropped before the connection is announced.
        _filter->Reset();
        _client_Connected(token);
      },
      [this](std::uint64_t token, std::exception_ptr error) { _client_Error(token, std::move(error)); },
      [this](std::uint64_t token) { _client_Closed(token); },
      [this](std::uint64_t token, std::span<const std::uint8_t> bytes) { OnReceived(token, bytes); },
      [this] { NotifyWake(); }});
  _filter->SetMaxBodyLength(ConnectionSettings::DefaultMaxBodyLength);
  SetFormatter(PacketFormatter::CreatePacketFormatter(format, compressed, std::move(aesKey)));
  SetLogEvent(logEvent);
  SetLogErrorEvent(logEvent);
}

// The socket stops first, so that no handler runs while Dispose takes the client apart. For a
// long-term client this is the second stop, after the one in its own destructor.
TcpNetworkClient::~TcpNetworkClient() {
  StopSocket();
  Dispose();
}

bool TcpNetworkClient::IsClientConnected() const { return _client->IsConnected(); }

void TcpNetworkClient::ClientScheduleWake(TimeSpan after) {
  // A tick is 100 ns, so ten make a microsecond: 250 ms is 2,500,000 ticks and gives 250,000. A
  // negative wait becomes 0, and a remainder under a microsecond is cut off.
  _client->WakeAfter(std::chrono::microseconds(std::max<std::int64_t>(after.Ticks / 10, 0)));
}

void TcpNetworkClient::ApplySettings(const ConnectionSettings& settings) {
  SetConnectTimeOut(settings.ConnectTimeOut);
  SetChannelTimeOutSpan(settings.RequestTimeOut);
  SetMaxBodyLength(settings.MaxBodyLength);
  SetMaxUnpackedLength(settings.MaxUnpackedLength);
  SetMaxOutgoingBytes(settings.MaxOutgoingBytes);
}

std::int32_t TcpNetworkClient::MaxUnpackedLength() const { return maxUnpacked_.load(); }

void TcpNetworkClient::SetMaxUnpackedLength(std::int32_t length) {
  // Stored before the current formatter is told, so a formatter installed later gets the same cap
  // from OnPacketFormatterUpdated. With no formatter yet, storing is all that happens.
  maxUnpacked_.store(length);
  if (const auto formatter = Formatter()) formatter->SetMaxUnpackedLength(length);
}

float TcpNetworkClient::AverageLatency() const {
  const std::lock_guard lock(Lock());
  return _latencyRecord.Average();
}

float TcpNetworkClient::LastLatency() const {
  const std::lock_guard lock(Lock());
  return _latencyRecord.Last();
}

std::optional<IPEndPoint> TcpNetworkClient::GetClientRemoteEndPoint() const { return _client->RemoteEndPoint(); }

void TcpNetworkClient::ClientConnect(const IPEndPoint& endPoint, bool) {
  {
    // Recorded before the socket starts, because a failure may be logged on the I/O thread before
    // Connect has returned. The lock ends with this block and is not held across the Connect call.
    const std::lock_guard lock(endPointLock_);
    connectingTo_ = endPoint;
  }
  // The token read here identifies this attempt; the socket's events bring it back with them.
  _client->Connect(endPoint, ConnectionToken());
}

void TcpNetworkClient::LogTransportError(const std::exception_ptr& error) {
  std::optional<IPEndPoint> endPoint;
  {
    // Copied out so that the text is built and logged without the lock. Before the first connect
    // there is no end point, and the second line is the reason alone.
    const std::lock_guard lock(endPointLock_);
    endPoint = connectingTo_;
  }
  const std::string reason = ErrorText(error);
  AddLog(LogMessageType::Error, Boxed(std::string("TcpNetworkClient error")));
  AddLog(LogMessageType::Error, Boxed(endPoint ? endPoint->ToString() + ": " + reason : reason));
}

void TcpNetworkClient::ClientSendMessage(const Boxed& obj, NetworkDeliveryMethods method, std::int32_t channel) {
  const std::shared_ptr<PacketFormatter> formatter = Formatter();
  if (!formatter) throw InvalidOperationException("The client has no packet formatter.");
  // The frame is built in the client's shared buffer before the socket is asked, so a refused
  // message has already cost its encoding. Refusals become exceptions with different status codes,
  // which lets a caller tell a lost connection from a full queue.
  switch (_client->Send(TcpPacketFrame::Frame(Buffer(), *formatter, obj, static_cast<std::int32_t>(method), channel))) {
    case TcpSocketClient::SendResults::Queued: return;
    case TcpSocketClient::SendResults::NotConnected:
      throw SendRefusedException(StatusCodes::ConnectionClosed, "The socket is not connected.");
    case TcpSocketClient::SendResults::QueueFull:
      throw SendRefusedException(StatusCodes::Full, "The outgoing queue is full.");
  }
}

void TcpNetworkClient::ClientDisconnect(const NullableString&) {
  // Only a connection that is up is worth a line: a retry drops the socket
  // of the attempt before, which has ended already.
  if (_client->IsConnected())
    AddLog(LogMessageType::Info, Boxed(std::string("TcpNetworkClient.ClientDisconnect() is invoked")));
  // Done even when nothing is connected, so that an attempt still under way or already ended is
  // dropped too.
  _client->Close();
}

void TcpNetworkClient::ClientShutdown(const NullableString&) {
  AddLog(LogMessageType::Info, Boxed(std::string("TcpNetworkClient.ClientShutdown() is invoked")));
  _client->Close();
}

void TcpNetworkClient::OnPacketFormatterUpdated() {
  const auto formatter = Formatter();
  if (formatter) formatter->SetMaxUnpackedLength(maxUnpacked_.load());
  _filter->SetFormatter(formatter);
}

void TcpNetworkClient::OnLatencyUpdated(TimeSpan latency) {
  {
    // This guard ends before the event is raised, so handlers do not run inside it, and
    // AverageLatency already counts the new sample.
    const std::lock_guard lock(Lock());
    _latencyRecord.Add(static_cast<float>(latency.TotalSeconds()));
  }
  if (!LatencyUpdated.Empty()) LatencyUpdated.Raise(*this);
}

void TcpNetworkClient::OnReceived(std::uint64_t token, std::span<const std::uint8_t> bytes) {
  // A stream that can no longer be cut into frames ends the connection; the
  // socket reports the error.
  if (!_filter->Filter(bytes, [this, token](std::shared_ptr<ObjectPackageInfo> package) {
        // The token ties the package to the connection it arrived on, even if it is handled after
        // a reconnect.
        NotifyPacket(std::move(package), token);
      }))
    throw DataException("The packet length in the frame header is out of range.");
}

void TcpNetworkClient::_client_Connected(std::uint64_t token) {
  AddLog(LogMessageType::Info, Boxed(std::string("TcpNetworkClient connected.")));
  NotifyClientConnected(token);
}

void TcpNetworkClient::_client_Error(std::uint64_t token, std::exception_ptr error) {
  // A failed retry is said by the attempt's own line; the client's own two
  // lines would say the same failure again.
  if (!IsRetrying()) LogTransportError(error);
  // Comes after the logging, since the move may leave error empty.
  NotifyLoggedClientError(std::move(error), token);
}

void TcpNetworkClient::_client_Closed(std::uint64_t token) {
  if (!IsRetrying()) AddLog(LogMessageType::Warning, Boxed(std::string("TcpNetworkClient closed.")));
  NotifyClientDisconnected(token);
}

LongTermTcpNetworkClient::LongTermTcpNetworkClient(PacketFormats format, bool compressed,
                                                   std::shared_ptr<const AesKey> aesKey, bool logEvent,
                                                   bool queueAction)
    : TcpNetworkClient(format, compressed, std::move(aesKey), logEvent, queueAction) {}

LongTermTcpNetworkClient::LongTermTcpNetworkClient(PacketFormats format, bool compressed,
                                                   std::shared_ptr<const AesKey> aesKey, bool logEvent,
                                                   bool queueAction, std::unique_ptr<VessaPackageFilter> filter)
    : TcpNetworkClient(format, compressed, std::move(aesKey), logEvent, queueAction, std::move(filter)) {}

// Needed besides the base destructor: once this body ends, virtual calls resolve to the base
// class, and a late loss would be reported as a plain client's.
LongTermTcpNetworkClient::~LongTermTcpNetworkClient() { StopSocket(); }

// With TryReconnect the loss of a connection is hidden from the client's
// Closed event, but what waits on it fails at once and the client's policy
// opens it again; a failed attempt waits for the next one the same way.
void LongTermTcpNetworkClient::_client_Error(std::uint64_t token, std::exception_ptr error) {
  if (!TryReconnect()) return TcpNetworkClient::_client_Error(token, std::move(error));
  if (!IsRetrying()) LogTransportError(error);
  // The exception goes no further than the log; the notification carries just the token.
  NotifyConnectionLost(token);
}

void LongTermTcpNetworkClient::_client_Closed(std::uint64_t token) {
  if (!TryReconnect()) return TcpNetworkClient::_client_Closed(token);
  // Differs from the base class's text by the missing full stop, and the tests compare both texts
  // whole.
  if (!IsRetrying()) AddLog(LogMessageType::Warning, Boxed(std::string("TcpNetworkClient closed")));
  NotifyConnectionLost(token);
}

}  // namespace Vessa::Networking
