#include "framework/net/tcp_network_client.h"

#include "framework/foundation/errors.h"
#include "framework/net/crypto_keys.h"
#include "framework/net/packet_formatter.h"
#include "framework/net/tcp_packet_frame.h"
#include "framework/net/transport_error.h"
#include "framework/types/data_exception.h"

namespace Vessa::Networking {

VESSA_DEFINE_ABSTRACT_TYPE(TcpNetworkClient, "Vessa.Networking.TcpNetworkClient", &NetworkClient::StaticType())
VESSA_DEFINE_ABSTRACT_TYPE(LongTermTcpNetworkClient, "Vessa.Networking.LongTermTcpNetworkClient",
                           &TcpNetworkClient::StaticType())

TcpNetworkClient::TcpNetworkClient(PacketFormats format, bool compressed, std::shared_ptr<const AesKey> aesKey,
                                   bool logEvent, bool queueAction)
    : TcpNetworkClient(format, compressed, std::move(aesKey), logEvent, queueAction,
                       std::make_unique<VessaPackageFilter>()) {}

TcpNetworkClient::TcpNetworkClient(PacketFormats format, bool compressed, std::shared_ptr<const AesKey> aesKey,
                                   bool logEvent, bool queueAction, std::unique_ptr<VessaPackageFilter> filter)
    : NetworkClient(32, 32), _filter(std::move(filter)), queueAction_(queueAction) {
  // The handlers go through the virtual slots, so a derived class's
  // handlers are the ones that run.
  _client = std::make_unique<TcpSocketClient>(TcpSocketClient::Handlers{
      [this] {
        _filter->Reset();
        _client_Connected();
      },
      [this](std::exception_ptr error) { _client_Error(std::move(error)); },
      [this] { _client_Closed(); },
      [this](std::span<const std::uint8_t> bytes) { OnReceived(bytes); }});
  SetFormatter(PacketFormatter::CreatePacketFormatter(format, compressed, std::move(aesKey)));
  SetLogEvent(logEvent);
  SetLogErrorEvent(logEvent);
}

TcpNetworkClient::~TcpNetworkClient() {
  StopSocket();
  Dispose();
}

bool TcpNetworkClient::IsConnected() const { return _client->IsConnected(); }

float TcpNetworkClient::AverageLatency() const {
  const std::lock_guard lock(Lock());
  return _latencyRecord.Average();
}

float TcpNetworkClient::LastLatency() const {
  const std::lock_guard lock(Lock());
  return _latencyRecord.Last();
}

std::optional<IPEndPoint> TcpNetworkClient::GetClientRemoteEndPoint() const { return _client->RemoteEndPoint(); }

void TcpNetworkClient::ClientConnect(const IPEndPoint& endPoint, bool) { _client->Connect(endPoint); }

void TcpNetworkClient::ClientSendMessage(const Boxed& obj, NetworkDeliveryMethods method, std::int32_t channel) {
  const std::shared_ptr<PacketFormatter> formatter = Formatter();
  if (!formatter) throw InvalidOperationException("The client has no packet formatter.");
  _client->Send(TcpPacketFrame::Frame(Buffer(), *formatter, obj, static_cast<std::int32_t>(method), channel));
}

void TcpNetworkClient::ClientDisconnect(const NullableString&) {
  AddLog(LogMessageType::Info, Boxed(std::string("TcpNetworkClient.ClientDisconnect() is invoked")));
  _client->Close();
}

void TcpNetworkClient::ClientShutdown(const NullableString&) {
  AddLog(LogMessageType::Info, Boxed(std::string("TcpNetworkClient.ClientShutdown() is invoked")));
  _client->Close();
}

void TcpNetworkClient::OnPacketFormatterUpdated() { _filter->SetFormatter(Formatter()); }

void TcpNetworkClient::OnLatencyUpdated(TimeSpan latency) {
  {
    const std::lock_guard lock(Lock());
    _latencyRecord.Add(static_cast<float>(latency.TotalSeconds()));
  }
  if (!LatencyUpdated.Empty()) LatencyUpdated.Raise(*this);
}

void TcpNetworkClient::OnReceived(std::span<const std::uint8_t> bytes) {
  // A stream that can no longer be cut into frames ends the connection; the
  // socket reports the error.
  if (!_filter->Filter(bytes, [this](std::shared_ptr<ObjectPackageInfo> package) { NotifyPacket(std::move(package)); }))
    throw DataException("The packet length in the frame header is out of range.");
}

void TcpNetworkClient::_client_Connected() {
  AddLog(LogMessageType::Info, Boxed(std::string("TcpNetworkClient connected.")));
  NotifyClientConnected();
}

void TcpNetworkClient::_client_Error(std::exception_ptr error) {
  AddLog(LogMessageType::Error, Boxed(std::string("TcpNetworkClient error")));
  AddLog(LogMessageType::Error, ErrorObject(error));
  NotifyClientError(std::move(error));
}

void TcpNetworkClient::_client_Closed() {
  AddLog(LogMessageType::Warning, Boxed(std::string("TcpNetworkClient closed.")));
  NotifyClientDisconnected();
}

LongTermTcpNetworkClient::LongTermTcpNetworkClient(PacketFormats format, bool compressed,
                                                   std::shared_ptr<const AesKey> aesKey, bool logEvent,
                                                   bool queueAction)
    : TcpNetworkClient(format, compressed, std::move(aesKey), logEvent, queueAction) {}

LongTermTcpNetworkClient::LongTermTcpNetworkClient(PacketFormats format, bool compressed,
                                                   std::shared_ptr<const AesKey> aesKey, bool logEvent,
                                                   bool queueAction, std::unique_ptr<VessaPackageFilter> filter)
    : TcpNetworkClient(format, compressed, std::move(aesKey), logEvent, queueAction, std::move(filter)) {}

LongTermTcpNetworkClient::~LongTermTcpNetworkClient() { StopSocket(); }

void LongTermTcpNetworkClient::_client_Error(std::exception_ptr error) {
  if (!TryReconnect()) return TcpNetworkClient::_client_Error(std::move(error));
  AddLog(LogMessageType::Error, Boxed(std::string("TcpNetworkClient error")));
  AddLog(LogMessageType::Error, ErrorObject(error));
  Socket().Close();
}

void LongTermTcpNetworkClient::_client_Closed() {
  if (!TryReconnect()) return TcpNetworkClient::_client_Closed();
  // The loss stays below the network client: its pending requests wait for
  // their time-out, and the next due Update opens the socket again.
  AddLog(LogMessageType::Warning, Boxed(std::string("TcpNetworkClient closed")));
}

void LongTermTcpNetworkClient::Update() {
  const std::optional<IPEndPoint> endPoint = _lastUpdateTime.Check(*this);
  if (!endPoint) return;
  AddLog(LogMessageType::Debug, Boxed(ReconnectTimer::AttemptText(*endPoint)));
  Socket().Connect(*endPoint);
}

}  // namespace Vessa::Networking
