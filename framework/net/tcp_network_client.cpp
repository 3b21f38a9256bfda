#include "framework/net/tcp_network_client.h"

#include "framework/foundation/environment.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/format.h"
#include "framework/net/crypto_keys.h"
#include "framework/net/packet_formatter.h"
#include "framework/net/tcp_packet_frame.h"
#include "framework/types/data_exception.h"

namespace Vessa::Networking {

VESSA_DEFINE_ABSTRACT_TYPE(TcpNetworkClient, "Vessa.Networking.TcpNetworkClient", &NetworkClient::StaticType())
VESSA_DEFINE_ABSTRACT_TYPE(LongTermTcpNetworkClient, "Vessa.Networking.LongTermTcpNetworkClient",
                           &TcpNetworkClient::StaticType())

namespace {
Boxed ErrorObject(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return Boxed(std::string(e.what()));
  } catch (...) {
    return Boxed(std::string("unknown error"));
  }
}
}  // namespace

TcpNetworkClient::TcpNetworkClient(PacketFormats format, bool compressed, std::shared_ptr<const AesKey> aesKey,
                                   bool logEvent, bool queueAction)
    : NetworkClient(32, 32), queueAction_(queueAction) {
  // The handlers go through the virtual slots, so a derived class's
  // handlers are the ones that run.
  _client = std::make_unique<TcpSocketClient>(TcpSocketClient::Handlers{
      [this] {
        _filter.Reset();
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
  float sum = 0;
  for (const float seconds : _latencyRecord) sum += seconds;
  return sum / static_cast<float>(_latencyRecord.Length());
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

void TcpNetworkClient::OnPacketFormatterUpdated() { _filter.SetFormatter(Formatter()); }

void TcpNetworkClient::OnLatencyUpdated(TimeSpan latency) {
  {
    const std::lock_guard lock(Lock());
    _latencyRecord.AddLast(static_cast<float>(latency.TotalSeconds()));
  }
  if (!LatencyUpdated.Empty()) LatencyUpdated.Raise(*this);
}

void TcpNetworkClient::OnReceived(std::span<const std::uint8_t> bytes) {
  // A stream that can no longer be cut into frames ends the connection; the
  // socket reports the error.
  if (!_filter.Filter(bytes, [this](std::shared_ptr<ObjectPackageInfo> package) { NotifyPacket(std::move(package)); }))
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
    : TcpNetworkClient(format, compressed, std::move(aesKey), logEvent, queueAction),
      _lastUpdateTime(Environment::CurrentDevice().UtcNow()) {}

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
  const DateTime now = Environment::CurrentDevice().UtcNow();
  if (now - _lastUpdateTime < reconnectTimeSpan_) return;
  _lastUpdateTime = now;
  const std::optional<IPEndPoint> endPoint = EndPoint();
  if (!IsConnected() && endPoint && TryReconnect()) {
    AddLog(LogMessageType::Debug, Boxed(Format("Try reconnecting to {0}...", {endPoint->ToString()})));
    Socket().Connect(*endPoint);
  }
}

}  // namespace Vessa::Networking
