#include "framework/net/std_network_client.h"

#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE
#endif
// Asio's handler fences are std::atomic_thread_fence, which GCC's
// ThreadSanitizer build warns it cannot model. Handlers reach the I/O
// thread through the io_context's locked queue, which orders them anyway.
#if defined(__SANITIZE_THREAD__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wtsan"
#endif
#include <asio.hpp>

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <thread>

#include "framework/foundation/action_queue.h"
#include "framework/foundation/errors.h"
#include "framework/net/crypto_keys.h"
#include "framework/net/packet_formatter.h"
#include "framework/net/tcp_packet_frame.h"
#include "framework/net/transport_error.h"

namespace Vessa::Networking {

VESSA_DEFINE_ABSTRACT_TYPE(StdNetworkClient, "Vessa.Networking.StdNetworkClient", &NetworkClient::StaticType())
VESSA_DEFINE_ABSTRACT_TYPE(LongTermStdNetworkClient, "Vessa.Networking.LongTermStdNetworkClient",
                           &StdNetworkClient::StaticType())

namespace {

constexpr auto kHeader = static_cast<std::size_t>(TcpPacketFrame::HeaderSize);

void SetTimeOuts(asio::ip::tcp::socket& socket) {
  timeval limit{};
  limit.tv_sec = StdNetworkClient::TimeOutMilliseconds / 1000;
  limit.tv_usec = (StdNetworkClient::TimeOutMilliseconds % 1000) * 1000;
  ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
}

// Writes all of `bytes` or fails: the socket is non-blocking under Asio, so
// the time-out is kept here, not by the socket option.
void WriteAll(asio::ip::tcp::socket& socket, const std::vector<std::uint8_t>& bytes) {
  const int fd = socket.native_handle();
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(StdNetworkClient::TimeOutMilliseconds);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) throw std::system_error(std::make_error_code(std::errc::timed_out));
      pollfd wait{fd, POLLOUT, 0};
      ::poll(&wait, 1, static_cast<int>(left.count()));
      continue;
    }
    throw std::system_error(errno, std::generic_category());
  }
}

}  // namespace

struct StdNetworkClient::Io {
  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> work{asio::make_work_guard(io)};
  std::thread thread;
  bool stopped = false;
};

// One socket, made for one connect. Its fields are guarded by the
// transport's lock; the socket object itself is touched only by the I/O
// thread once a connect has begun, apart from writes to its descriptor
// under the lock while it is open.
struct StdNetworkClient::TcpClient {
  explicit TcpClient(asio::io_context& io) : socket(io) {}
  asio::ip::tcp::socket socket;
  std::array<std::uint8_t, MAX_READ> _byteBuffer{};
  bool connected = false;
  bool closed = false;
  std::optional<IPEndPoint> remote;
};

StdNetworkClient::StdNetworkClient(PacketFormats format, bool compressed, std::shared_ptr<const AesKey> aesKey,
                                   bool logEvent, bool)
    : NetworkClient(ChannelCount, ResultChannelCount), io_(std::make_unique<Io>()) {
  _buffer.reserve(MAX_READ);
  io_->thread = std::thread([io = io_.get()] { io->io.run(); });
  SetFormatter(PacketFormatter::CreatePacketFormatter(format, compressed, std::move(aesKey)));
  SetLogEvent(logEvent);
  SetLogErrorEvent(logEvent);
}

StdNetworkClient::~StdNetworkClient() {
  StopIo();
  Dispose();
}

void StdNetworkClient::StopIo() {
  {
    const std::lock_guard g(_lockObj);
    if (io_->stopped) return;
    io_->stopped = true;
  }
  io_->work.reset();
  io_->io.stop();
  io_->thread.join();
}

bool StdNetworkClient::IsClientConnected() const {
  const std::lock_guard g(_lockObj);
  return _client && _client->connected;
}

float StdNetworkClient::AverageLatency() const {
  const std::lock_guard lock(Lock());
  return _latencyRecord.Average();
}

float StdNetworkClient::LastLatency() const {
  const std::lock_guard lock(Lock());
  return _latencyRecord.Last();
}

std::size_t StdNetworkClient::Buffered() const { return buffered_.load(); }

std::optional<IPEndPoint> StdNetworkClient::GetClientRemoteEndPoint() const {
  const std::lock_guard g(_lockObj);
  if (_client && _client->remote) return _client->remote;
  return _endPoint;
}

// Under _lockObj.
void StdNetworkClient::ReleaseClient() {
  _connectingFlag = false;
  if (!_client) return;
  const std::shared_ptr<TcpClient> client = std::move(_client);
  _client.reset();
  client->connected = false;
  client->closed = true;
  if (io_->stopped) {
    asio::error_code ignored;
    client->socket.close(ignored);
    return;
  }
  // Closed on the I/O thread, which owns the socket object; no write
  // reaches it any more, as it is marked closed.
  asio::post(io_->io, [client] {
    asio::error_code ignored;
    client->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    client->socket.close(ignored);
  });
}

void StdNetworkClient::ClientConnect(const IPEndPoint& endPoint, bool) {
  std::exception_ptr failed;
  {
    const std::lock_guard g(_lockObj);
    _endPoint = endPoint;
    if (io_->stopped) return;
    // The former socket goes quietly: the network client that asked for
    // this connect is not closed under it.
    ReleaseClient();
    try {
      const asio::ip::tcp::endpoint target(asio::ip::make_address(endPoint.Address()),
                                           static_cast<std::uint16_t>(endPoint.Port()));
      auto client = std::make_shared<TcpClient>(io_->io);
      client->socket.open(target.protocol());
      client->socket.set_option(asio::ip::tcp::no_delay(true));
      SetTimeOuts(client->socket);
      _client = client;
      _connectingFlag = true;
      client->socket.async_connect(target, [this, client](const asio::error_code& error) { OnConnect(client, error); });
    } catch (const std::exception&) {
      failed = std::current_exception();
    }
  }
  if (failed) AddLog(LogMessageType::Error, ErrorObject(failed));
}

void StdNetworkClient::OnConnect(const std::shared_ptr<TcpClient>& client, const std::error_code& error) {
  {
    const std::lock_guard g(_lockObj);
    if (client != _client || client->closed) {
      asio::error_code ignored;
      client->socket.close(ignored);
      return;
    }
    _connectingFlag = false;
    if (!error) {
      client->connected = true;
      asio::error_code ec;
      const auto peer = client->socket.remote_endpoint(ec);
      if (!ec) {
        try {
          client->remote = IPEndPoint(peer.address().to_string(), peer.port());
        } catch (const std::exception&) {
          // An address form the end point does not take: the peer stays
          // unknown and the connect target stands for it.
        }
      }
      // A new stream: nothing of the former one may complete its frames.
      _buffer.clear();
      bufferRead_ = 0;
      buffered_.store(0);
    }
  }
  if (error) {
    AddLog(LogMessageType::Error, Boxed(std::string("TesselNetworkClient connect failed.")));
    AddLog(LogMessageType::Error, Boxed(error.message()));
    const std::lock_guard g(_lockObj);
    if (client == _client) ReleaseClient();
    return;
  }
  // The notice is given on the main loop, and only while this socket is
  // still the current one: a connect that completes just as the owner turns
  // to another end point must not complete the new connect's future. The
  // first read begins only then, so no packet comes before the notice.
  IfStillCurrent(client, [](StdNetworkClient& transport, const std::shared_ptr<TcpClient>& current) {
    transport.NotifyClientConnected();
    asio::post(transport.io_->io, [&transport, current] {
      const std::lock_guard g(transport._lockObj);
      if (current == transport._client && !current->closed) transport.BeginRead(current);
    });
  });
}

// Under _lockObj, on the I/O thread.
void StdNetworkClient::BeginRead(const std::shared_ptr<TcpClient>& client) {
  client->socket.async_read_some(asio::buffer(client->_byteBuffer),
                                 [this, client](const asio::error_code& error, std::size_t n) {
                                   OnRead(client, error, n);
                                 });
}

void StdNetworkClient::OnRead(const std::shared_ptr<TcpClient>& client, const std::error_code& error,
                              std::size_t n) {
  {
    const std::lock_guard g(_lockObj);
    if (client != _client || client->closed) {
      // A stale socket: it only goes.
      asio::error_code ignored;
      client->socket.close(ignored);
      return;
    }
    if (!error && n > 0) {
      _buffer.insert(_buffer.end(), client->_byteBuffer.begin(),
                     client->_byteBuffer.begin() + static_cast<std::ptrdiff_t>(n));
      BeginRead(client);
    } else {
      client->connected = false;
    }
  }
  if (!error && n > 0) {
    // The next read is under way, but its completion runs on this same
    // thread, so it cannot append while this decodes.
    if (!Decode()) {
      AddLog(LogMessageType::Error, Boxed(std::string("TesselNetworkClient read data error")));
      AddLog(LogMessageType::Error, Boxed(std::string("The packet length in the frame header is out of range.")));
      {
        const std::lock_guard g(_lockObj);
        client->connected = false;
      }
      Lost(client, "error");
    }
    return;
  }
  if (!error || error == asio::error::eof) {
    Lost(client, "bytesRead < 1");
    return;
  }
  AddLog(LogMessageType::Error, Boxed(std::string("TesselNetworkClient read data error")));
  AddLog(LogMessageType::Error, Boxed(error.message()));
  Lost(client, "error");
}

bool StdNetworkClient::Decode() {
  while (_buffer.size() - bufferRead_ > kHeader) {
    const std::uint8_t headerByte = _buffer[bufferRead_];
    const std::int32_t length = TcpPacketFrame::BodyLength(
        std::span<const std::uint8_t, TcpPacketFrame::HeaderSize>(_buffer.data() + bufferRead_, kHeader));
    if (length < 0 || length > maxBodyLength_.load()) {
      _buffer.clear();
      bufferRead_ = 0;
      buffered_.store(0);
      return false;
    }
    if (_buffer.size() - bufferRead_ - kHeader < static_cast<std::size_t>(length)) break;
    // A body that does not decode is dropped there; the stream goes on.
    NotifyPacket(_buffer, static_cast<std::int32_t>(bufferRead_ + kHeader), length,
                 static_cast<NetworkDeliveryMethods>(TcpPacketFrame::MethodOf(headerByte)),
                 TcpPacketFrame::ChannelOf(headerByte));
    bufferRead_ += kHeader + static_cast<std::size_t>(length);
  }
  // Only bytes not yet decoded stay, from the start of the buffer.
  _buffer.erase(_buffer.begin(), _buffer.begin() + static_cast<std::ptrdiff_t>(bufferRead_));
  bufferRead_ = 0;
  buffered_.store(_buffer.size());
  return true;
}

void StdNetworkClient::IfStillCurrent(const std::shared_ptr<TcpClient>& client,
                                      std::function<void(StdNetworkClient&, const std::shared_ptr<TcpClient>&)> work) {
  std::weak_ptr<RootObject> weak = weak_from_this();
  if (weak.expired()) return;
  // Weakly held both: a queued call must keep neither the client nor a
  // socket (whose I/O thread may be gone) alive.
  std::weak_ptr<TcpClient> socket = client;
  QueuedAction::Do(Callback<void()>([weak = std::move(weak), socket = std::move(socket), work = std::move(work)] {
    const auto self = weak.lock();
    if (!self) return;
    auto& transport = static_cast<StdNetworkClient&>(*self);
    const std::shared_ptr<TcpClient> current = socket.lock();
    {
      const std::lock_guard g(transport._lockObj);
      if (!current || current != transport._client || current->closed) return;
    }
    work(transport, current);
  }));
}

void StdNetworkClient::Lost(const std::shared_ptr<TcpClient>& client, const char* reason) {
  IfStillCurrent(client, [reason = std::string(reason)](StdNetworkClient& transport, const std::shared_ptr<TcpClient>&) {
    transport.Close(reason);
  });
}

void StdNetworkClient::ClientSendMessage(const Boxed& obj, NetworkDeliveryMethods method, std::int32_t channel) {
  const std::shared_ptr<PacketFormatter> formatter = Formatter();
  if (!formatter) throw InvalidOperationException("The client has no packet formatter.");
  const std::vector<std::uint8_t> bytes =
      TcpPacketFrame::Frame(_bufferSend, *formatter, obj, static_cast<std::int32_t>(method), channel);
  std::exception_ptr failed;
  std::shared_ptr<TcpClient> broken;
  {
    const std::lock_guard g(_lockObj);
    try {
      if (!_client || !_client->connected) throw InvalidOperationException("The socket is not connected.");
      WriteAll(_client->socket, bytes);
    } catch (const std::exception&) {
      failed = std::current_exception();
      // Part of a frame may have gone out: the stream cannot be cut any
      // more, so the connection ends.
      if (_client && _client->connected) {
        _client->connected = false;
        broken = _client;
      }
    }
  }
  if (!failed) return;
  AddLog(LogMessageType::Error, ErrorObject(failed));
  if (broken) Lost(broken, "error");
}

void StdNetworkClient::ClientDisconnect(const NullableString&) {
  const std::lock_guard g(_lockObj);
  ReleaseClient();
}

void StdNetworkClient::ClientShutdown(const NullableString&) {
  const std::lock_guard g(_lockObj);
  ReleaseClient();
}

LongTermStdNetworkClient::LongTermStdNetworkClient(PacketFormats format, bool compressed,
                                                   std::shared_ptr<const AesKey> aesKey, bool logEvent, bool)
    : StdNetworkClient(format, compressed, std::move(aesKey), logEvent, false) {}

LongTermStdNetworkClient::~LongTermStdNetworkClient() { StopIo(); }

void LongTermStdNetworkClient::Update() {
  const std::optional<IPEndPoint> endPoint = _lastUpdateTime.Check(*this);
  if (!endPoint) return;
  AddLog(LogMessageType::Debug, Boxed(ReconnectTimer::AttemptText(*endPoint)));
  try {
    Connect(*endPoint);
  } catch (const std::exception&) {
    AddLog(LogMessageType::Error, ErrorObject(std::current_exception()));
  }
}

}  // namespace Vessa::Networking
