/*
 * Carries a NetworkClient's traffic over one TCP socket. Outgoing objects are encoded by the
 * formatter, framed and queued on the socket; received bytes collect in the package until a whole
 * frame can be cut, and OnFrame passes it to the base class with the method and channel read from
 * its first byte. The socket's handlers hold a raw pointer to the client, so the destructors stop
 * the socket before anything those handlers use goes away. The long-term variant changes how a
 * lost socket is reported.
 */
#include "framework/net/hi_network_client.h"

#include <algorithm>
#include <chrono>

#include "framework/foundation/errors.h"
#include "framework/net/crypto_keys.h"
#include "framework/net/packet_formatter.h"
#include "framework/net/tcp_packet_frame.h"
#include "framework/net/transport_error.h"
#include "framework/types/data_exception.h"

namespace Vessa::Networking {

VESSA_DEFINE_ABSTRACT_TYPE(HiNetworkClient, "Vessa.Networking.HiNetworkClient", &NetworkClient::StaticType())
VESSA_DEFINE_ABSTRACT_TYPE(LongTermHiNetworkClient, "Vessa.Networking.LongTermHiNetworkClient",
                           &HiNetworkClient::StaticType())

namespace {
constexpr auto kHeader = static_cast<std::size_t>(TcpPacketFrame::HeaderSize);
}

void VessaHiPackage::Unpack(std::span<const std::uint8_t> received, const FrameHandler& deliver) {
  _bytes.insert(_bytes.end(), received.begin(), received.end());
  std::size_t start = 0;
  // Chunks need not match frames, so the loop cuts as many as are complete. With a 5-byte header,
  // the 10 bytes 23 02 00 00 00 07 08 23 02 00 state a body of 2: one 7-byte frame goes out, and
  // the 3 bytes left are too few to read another length.
  while (_bytes.size() - start > kHeader) {
    const std::int32_t length =
        TcpPacketFrame::BodyLength(std::span<const std::uint8_t, TcpPacketFrame::HeaderSize>(_bytes.data() + start, kHeader));
    // Checked before the length is used: a negative value would turn into a huge size_t, and one
    // above the cap would make the buffer wait for a body of that size.
    if (length < 0 || length > maxBodyLength_.load()) {
      _bytes.clear();
      throw DataException("The packet length in the frame header is out of range.");
    }
    const std::size_t frameSize = kHeader + static_cast<std::size_t>(length);
    if (_bytes.size() - start < frameSize) break;
    // The frame is copied out: the buffer moves on before the handler runs.
    const std::vector<std::uint8_t> frame(_bytes.begin() + static_cast<std::ptrdiff_t>(start),
                                          _bytes.begin() + static_cast<std::ptrdiff_t>(start + frameSize));
    start += frameSize;
    deliver(frame);
  }
  // The delivered frames are removed in one go, so the remaining bytes move to the front once per
  // call and not once per frame.
  _bytes.erase(_bytes.begin(), _bytes.begin() + static_cast<std::ptrdiff_t>(start));
}

HiNetworkClient::HiNetworkClient(PacketFormats format, bool compressed, std::shared_ptr<const AesKey> aesKey,
                                 bool logEvent, bool)
    : NetworkClient(ChannelCount, ResultChannelCount) {
  // The handlers go through the virtual slots, so a derived class's
  // handlers are the ones that run.
  _client = std::make_unique<TcpSocketClient>(TcpSocketClient::Handlers{
      [this](std::uint64_t) {
        // Part of a frame may be left from the previous connection. It has to go before new bytes
        // arrive, or they would be read as the rest of that frame.
        _package.Reset();
        _client_OnConnected();
      },
      [this](std::uint64_t, std::exception_ptr error) {
        AddLog(LogMessageType::Error, ErrorObject(error));
        _client_OnDisconnected();
      },
      [this](std::uint64_t) { _client_OnDisconnected(); },
      [this](std::uint64_t, std::span<const std::uint8_t> bytes) {
        _package.Unpack(bytes, [this](std::span<const std::uint8_t> frame) { OnFrame(frame); });
      },
      [this] { NotifyWake(); }});
  SetFormatter(PacketFormatter::CreatePacketFormatter(format, compressed, std::move(aesKey)));
  SetLogEvent(logEvent);
  SetLogErrorEvent(logEvent);
}

HiNetworkClient::~HiNetworkClient() {
  StopSocket();
  Dispose();
}

bool HiNetworkClient::IsClientConnected() const { return _client && _client->IsConnected(); }

void HiNetworkClient::ClientScheduleWake(TimeSpan after) {
  // Ticks are 100 ns, so ten make a microsecond: 250 ms is 2,500,000 ticks and becomes 250,000. A
  // negative wait counts as zero.
  _client->WakeAfter(std::chrono::microseconds(std::max<std::int64_t>(after.Ticks / 10, 0)));
}

float HiNetworkClient::AverageLatency() const {
  const std::lock_guard lock(Lock());
  return _latencyRecord.Average();
}

float HiNetworkClient::LastLatency() const {
  const std::lock_guard lock(Lock());
  return _latencyRecord.Last();
}

std::optional<IPEndPoint> HiNetworkClient::GetClientRemoteEndPoint() const { return _client->RemoteEndPoint(); }

void HiNetworkClient::ConnectSocket(const IPEndPoint& endPoint) {
  try {
    // Only what Connect raises during the call is caught here; a failure found later arrives
    // through the error handler set in the constructor.
    _client->Connect(endPoint);
  } catch (const std::exception&) {
    AddLog(LogMessageType::Error, ErrorObject(std::current_exception()));
  }
}

void HiNetworkClient::ClientConnect(const IPEndPoint& endPoint, bool) { ConnectSocket(endPoint); }

void HiNetworkClient::ClientSendMessage(const Boxed& obj, NetworkDeliveryMethods method, std::int32_t channel) {
  // The local shared_ptr keeps this formatter alive until the frame is built, even if another one
  // is set meanwhile.
  const std::shared_ptr<PacketFormatter> formatter = Formatter();
  if (!formatter) throw InvalidOperationException("The client has no packet formatter.");
  std::vector<std::uint8_t> frame =
      TcpPacketFrame::Frame(Buffer(), *formatter, obj, static_cast<std::int32_t>(method), channel);
  // Queued means accepted for sending, not delivered. The two refusals become exceptions with
  // different status codes, so a caller can tell a closed connection from a full queue.
  switch (_client->Send(_package.Pack(std::move(frame)))) {
    case TcpSocketClient::SendResults::Queued: return;
    case TcpSocketClient::SendResults::NotConnected:
      throw SendRefusedException(StatusCodes::ConnectionClosed, "The socket is not connected.");
    case TcpSocketClient::SendResults::QueueFull:
      throw SendRefusedException(StatusCodes::Full, "The outgoing queue is full.");
  }
}

void HiNetworkClient::ClientDisconnect(const NullableString&) {
  AddLog(LogMessageType::Info, Boxed(std::string("HiNetworkClient.ClientDisconnect() is invoked")));
  _client->Close();
}

void HiNetworkClient::ClientShutdown(const NullableString&) {
  AddLog(LogMessageType::Info, Boxed(std::string("HiNetworkClient.ClientShutdown() is invoked")));
  _client->Close();
}

void HiNetworkClient::OnFrame(std::span<const std::uint8_t> frame) {
  // The first byte exists because Unpack hands on nothing shorter than a header.
  const std::uint8_t headerByte = frame[0];
  // A body that does not decode is dropped there without a word.
  NotifyPacket(frame, TcpPacketFrame::HeaderSize, static_cast<std::int32_t>(frame.size() - kHeader),
               static_cast<NetworkDeliveryMethods>(TcpPacketFrame::MethodOf(headerByte)),
               TcpPacketFrame::ChannelOf(headerByte));
}

void HiNetworkClient::_client_OnConnected() {
  AddLog(LogMessageType::Info, Boxed(std::string("HiNetworkClient connected.")));
  NotifyClientConnected();
}

void HiNetworkClient::_client_OnDisconnected() {
  AddLog(LogMessageType::Warning, Boxed(std::string("HiNetworkClient closed.")));
  NotifyClientDisconnected();
}

LongTermHiNetworkClient::LongTermHiNetworkClient(PacketFormats format, bool compressed,
                                                 std::shared_ptr<const AesKey> aesKey, bool logEvent, bool)
    : HiNetworkClient(format, compressed, std::move(aesKey), logEvent, false) {}

// Once this destructor has finished, a virtual call reaches the base version of
// _client_OnDisconnected, so the socket must stop while the override is still in force.
LongTermHiNetworkClient::~LongTermHiNetworkClient() { StopSocket(); }

void LongTermHiNetworkClient::_client_OnDisconnected() {
  // Without TryReconnect nobody will reopen the socket, so the loss takes the base class's path
  // and is reported as a disconnect.
  if (!TryReconnect()) return HiNetworkClient::_client_OnDisconnected();
  AddLog(LogMessageType::Warning, Boxed(std::string("TcpNetworkClient closed")));
  // Hidden from Closed, but what waits on the connection fails now; the
  // client's reconnect policy opens it again.
  NotifyConnectionLost(ConnectionToken());
}

}  // namespace Vessa::Networking
