#pragma once
// NetworkClient: the abstract client of one server connection. It owns all
// that does not touch a socket: result channels with one pending reply each,
// the futures of sent requests, the updater table, a small service table,
// connect, close, reconnect and health checks, traffic bookkeeping, the
// network log and the client's events. A transport derives from it,
// implements the Client* operations and reports back through the Notify*
// operations.
//
// Requests: a request sent with ReliableOrdered (or Default) on one of the
// first `resultChannelSize` channels waits for exactly one reply on the same
// channel, paired by channel alone; the channel refuses another request
// ("ChannelNotIdle") until then. Every other packet is a push.
//
// Dispatch of a reply: the channel is freed, ChannelReceived, the updater
// registered under the packet's key, the request's continuations, then
// PackageReceived (through which senders raise their typed events). A push:
// the updater, PackageReceived, NotifyPackageReceived. An ErrorResult reply
// only fails the request's future.
//
// Lifetime: hold a client in a std::shared_ptr. Notifications queued for
// the main loop hold it weakly and are dropped once it is gone; a dispatch
// under way keeps it alive until it ends. Destroying a client fails its
// pending requests with "ConnectionClosed". A transport calls Dispose() in
// its destructor and stops its threads before the client's memory goes.
//
// Connection state: one ConnectionState, owned here and changed only on the
// main thread (by the operations below and by the notifications once they
// run there). IsConnected answers from it, never from a socket thread's
// view. Close moves it to Closed at once: nothing queued by the transport
// before then is dispatched, no send goes out, and nothing but Connect opens
// the client again. Every wait has a deadline: a connect ConnectTimeOut, a
// request ChannelTimeOutSpan; Update (driven by the transport's wake-ups,
// by HealthCheck and by long-lived transports' Update) enforces them and
// starts due reconnects, all paced by one ReconnectPolicy.
//
// Threads: the Notify* operations and ReportDataTraffic may be called from
// any thread (a socket thread): the notifications only queue their work onto
// the main loop (QueuedAction), where it runs under the client's lock. All
// other operations are called on the main thread; events may be subscribed
// to from any thread. One re-entrant lock guards the channel tables, the
// connect future, the updater and service tables and the connection state.
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/foundation/boxed.h"
#include "framework/foundation/datetime.h"
#include "framework/foundation/device.h"
#include "framework/foundation/disposable.h"
#include "framework/foundation/status_codes.h"
#include "framework/foundation/text.h"
#include "framework/net/future.h"
#include "framework/net/ip_end_point.h"
#include "framework/net/network_request.h"
#include "framework/net/network_types.h"
#include "framework/net/network_updater.h"
#include "framework/net/reconnect_policy.h"
#include "framework/types/binary_data.h"

namespace Vessa::Networking {

class PacketFormatter;

// The state of a client's connection. Values are only for logs and tests.
enum class ConnectionState : std::int32_t {
  Disconnected = 0,  // never connected, or lost with no reconnect to come
  Connecting = 1,    // a connect or reconnect attempt is under way
  Connected = 2,
  Waiting = 3,       // lost; the next reconnect attempt is due at a set time
  Closed = 4,        // Close was called; only Connect opens the client again
};

std::string_view ToString(ConnectionState state);

class NetworkClient : public NetworkRequest, public IDisposable {
public:
  VESSA_DECLARE_TYPE()

  // One received packet as the client hands it to updaters.
  class NetworkInfo final : public INetworkInfo {
  public:
    NetworkInfo(NullableString key, Boxed body, NetworkDeliveryMethods method, std::int32_t channel)
        : key_(std::move(key)), body_(std::move(body)), method_(method), channel_(channel) {}
    NetworkDeliveryMethods Method() const override { return method_; }
    std::int32_t Channel() const override { return channel_; }
    const NullableString& Key() const override { return key_; }
    const Boxed& Body() const override { return body_; }
    Boxed GetArgs(std::string_view) const override { return Boxed(); }

  private:
    NullableString key_;
    Boxed body_;
    NetworkDeliveryMethods method_;
    std::int32_t channel_;
  };

  // The pending connect: called once by the client and then forgotten, so a
  // callback attached after that never runs.
  class ConnectFuture final : public IFuture<> {
  public:
    void CallResults();
    void CallErrors(const std::shared_ptr<ErrorResult>& error);

  protected:
    void AttachResult(ResultHandler onResult) override { results_.push_back(std::move(onResult)); }
    void AttachError(ErrorHandler onError) override { errors_.push_back(std::move(onError)); }
    void AttachProgress(ProgressHandler) override {}

  private:
    std::vector<ResultHandler> results_;
    std::vector<ErrorHandler> errors_;
  };

  // `channelSize` channels, the first `resultChannelSize` of them result
  // channels. Invalid-argument errors naming "channelSize": "channelSize
  // value invalid" below 1, "sendOnlyIndexStart value invalid" when
  // resultChannelSize is negative or above channelSize.
  NetworkClient(std::int32_t channelSize, std::int32_t resultChannelSize);
  ~NetworkClient() override;

  // ---- events (the client is the sender) -----------------------------------
  NetworkEvent<NetworkClient&> Connected;
  NetworkEvent<NetworkClient&> Reconnected;
  NetworkEvent<NetworkClient&> Closed;
  NetworkEvent<NetworkClient&, const PackageEventArgs&> NotifyPackageReceived;
  NetworkEvent<NetworkClient&, const ChannelPackageEventArgs&> ChannelSending;
  NetworkEvent<NetworkClient&, const ChannelPackageEventArgs&> ChannelReceived;

  // ---- connection ----------------------------------------------------------
  // Parses the address (a format error when malformed) and connects.
  std::shared_ptr<IFuture<>> Connect(std::string_view ip, std::int32_t port);
  // Starts the transport once, then connects; the future succeeds with a
  // null result when connected. Callers during one attempt share its
  // future; connecting to the end point already connected succeeds at once.
  std::shared_ptr<IFuture<>> Connect(const IPEndPoint& endPoint);
  // Moves the state to Closed at once, fails pending requests with
  // "ConnectionClosed", drops the pending connect and stops the connection.
  void Close(const NullableString& reason);
  // Close("Client shutdown").
  void Dispose() override;
  // Whether the state is Connected.
  bool IsConnected() const { return state_.load() == ConnectionState::Connected; }
  ConnectionState State() const { return state_.load(); }
  // Main thread: fails a connect older than ConnectTimeOut and requests
  // older than ChannelTimeOutSpan, and starts a reconnect attempt that is
  // due. Cheap when nothing is due; the transport's wake-ups call it.
  void Update();

  // ---- requests --------------------------------------------------------------
  bool Push(const Boxed& obj, NetworkDeliveryMethods method, std::int32_t channel) override;
  // Whether a result channel has a request waiting for its reply.
  bool IsChannelBusy(std::int32_t channel) const;
  std::int32_t ResultChannelSize() const { return resultChannelSize_; }
  // Once a second: marks the signal weak when a request waits longer than
  // TimeSpanWeak, runs Update (so a request waiting longer than
  // ChannelTimeOutSpan fails) and computes the traffic rates of the period.
  void HealthCheck();

  // ---- updaters and services -----------------------------------------------
  void RegisterUpdaterFamily(const std::shared_ptr<NetworkUpdaterFamily>& family);
  // Files the updater under its name and its result type's full name,
  // replacing an earlier entry under either.
  void AddUpdater(const std::shared_ptr<NetworkUpdater<>>& updater);
  // The service stored under T, replacing an earlier one.
  template <class T>
  void AddService(std::shared_ptr<T> service) {
    std::lock_guard lock(lock_);
    services_[std::type_index(typeid(T))] = std::static_pointer_cast<void>(std::move(service));
  }
  // The service stored under T, or null.
  template <class T>
  std::shared_ptr<T> GetService() const {
    std::lock_guard lock(lock_);
    const auto found = services_.find(std::type_index(typeid(T)));
    if (found == services_.end()) return nullptr;
    return std::static_pointer_cast<T>(found->second);
  }

  // ---- settings and state ----------------------------------------------------
  // The request time-out: a request whose reply has not come after this
  // long fails with "TimeOut" (7 s).
  TimeSpan ChannelTimeOutSpan() const;
  void SetChannelTimeOutSpan(TimeSpan span);
  // A connect that has not succeeded after this long fails (10 s).
  TimeSpan ConnectTimeOut() const;
  void SetConnectTimeOut(TimeSpan span);
  // The pacing of reconnect attempts (main thread).
  ReconnectPolicy& Reconnects() { return reconnectPolicy_; }
  TimeSpan TimeSpanWeak() const;
  void SetTimeSpanWeak(TimeSpan span);
  bool DisableUpdater() const { return disableUpdater_; }
  void SetDisableUpdater(bool value) { disableUpdater_ = value; }
  bool IsStarted() const { return isStarted_; }
  bool TryReconnect() const { return tryReconnect_; }
  void SetTryReconnect(bool value) { tryReconnect_ = value; }
  bool LogEvent() const { return logEvent_; }
  void SetLogEvent(bool value) { logEvent_ = value; }
  bool LogErrorEvent() const { return logErrorEvent_; }
  void SetLogErrorEvent(bool value) { logErrorEvent_ = value; }
  std::optional<IPEndPoint> EndPoint() const;
  std::optional<IPEndPoint> LastEndPoint() const;
  // TryReconnect while not connected, or a request waited too long at the
  // last health check.
  bool IsSignalWeak() const;
  std::int64_t BytesSentTotal() const { return bytesSentTotal_; }
  std::int64_t BytesReceivedTotal() const { return bytesReceivedTotal_; }
  double BytesSentPerSecond() const { return bytesSentPerSecond_; }
  double BytesReceivedPerSecond() const { return bytesReceivedPerSecond_; }
  std::shared_ptr<PacketFormatter> Formatter() const;
  // Stores the codec, then OnPacketFormatterUpdated.
  void SetFormatter(std::shared_ptr<PacketFormatter> formatter);

  NullableString GetName() const override;
  void SetName(const NullableString& name) override;

protected:
  // Dispose.
  void Destroy() override;

  std::shared_ptr<ErrorResult> SendRequest(const Boxed& request, const Type& requestType,
                                           NetworkDeliveryMethods method, std::int32_t channel,
                                           const PendingFactory& makePending) override;

  // ---- the transport's part --------------------------------------------------
  // The transport's own view of its socket (diagnostics only: the client's
  // state is what counts).
  virtual bool IsClientConnected() const = 0;
  // Asks the transport to call NotifyWake after about `after`; a transport
  // without a timer of its own may ignore it (its owner then calls Update).
  virtual void ClientScheduleWake(TimeSpan /*after*/) {}
  // The end point the transport is connected to, or none.
  virtual std::optional<IPEndPoint> GetClientRemoteEndPoint() const = 0;
  // Starts the transport, once before the first connect.
  virtual void ClientStart() = 0;
  // Begins connecting; the outcome comes back through the notifications.
  virtual void ClientConnect(const IPEndPoint& endPoint, bool reconnecting) = 0;
  // Encodes and sends one packet (through Buffer() and Formatter()). A send
  // the socket refuses (the connection just ended, the outgoing queue is
  // full) raises SendRefusedException, which the caller's future receives.
  virtual void ClientSendMessage(const Boxed& obj, NetworkDeliveryMethods method, std::int32_t channel) = 0;
  // Drops the connection. A drop the client asked for is not reported back
  // through NotifyClientDisconnected: the client has cleaned up already.
  virtual void ClientDisconnect(const NullableString& reason) = 0;
  // Stops the transport for good.
  virtual void ClientShutdown(const NullableString& reason) = 0;
  virtual void OnPacketFormatterUpdated() {}
  virtual void OnLatencyUpdated(TimeSpan /*latency*/) {}

  // ---- notifications: any thread; the work runs on the main loop ---------------
  // Each connection the client makes has a token, ConnectionToken() while
  // ClientConnect runs. A transport that reports with the token of the
  // connection it speaks for is never heard once that connection has been
  // left (closed, reconnected, timed out); the forms without a token take
  // the current one at the time of the call.
  std::uint64_t ConnectionToken() const { return connection_.load(); }
  void NotifyClientConnected();
  void NotifyClientConnected(std::uint64_t token);
  void NotifyClientDisconnected();
  void NotifyClientDisconnected(std::uint64_t token);
  void NotifyClientError(std::exception_ptr exception);
  void NotifyClientError(std::exception_ptr exception, std::uint64_t token);
  // An error whose lines the transport has written itself: the client acts
  // on it as on any other but does not log it again, so one failure reads
  // as the transport's lines alone.
  void NotifyLoggedClientError(std::exception_ptr exception, std::uint64_t token);
  // A loss the transport repairs below the client (a long-lived connection):
  // pending requests fail with "ConnectionClosed", no Closed is raised, and a
  // reconnect follows by the policy, reported as Reconnected.
  void NotifyConnectionLost(std::uint64_t token);
  // Runs Update on the main loop.
  void NotifyWake();
  // A decoded packet; a null info is an absent-argument error naming "info".
  void NotifyPacket(std::shared_ptr<INetworkInfo> info);
  void NotifyPacket(std::shared_ptr<INetworkInfo> info, std::uint64_t token);
  void NotifyPacket(NullableString key, Boxed obj, NetworkDeliveryMethods method, std::int32_t channel);
  // Encoded bytes: decoded here, on the calling thread, with Formatter(); a
  // packet that does not decode (or a client without formatter) is dropped.
  void NotifyPacket(std::span<const std::uint8_t> data, std::int32_t offset, std::int32_t length,
                    NetworkDeliveryMethods method, std::int32_t channel);
  // Counts below 1 and directions other than Upload and Download are ignored.
  void ReportDataTraffic(NetworkDirection direction, std::int64_t numBytes);

  // ---- logs ------------------------------------------------------------------
  // To the process log and to the network log (no direction, no channel).
  void AddLog(LogMessageType type, const Boxed& message);
  // To the network log, with the channel id "<method>:<channel>".
  void AddNetworkLog(LogMessageType type, NetworkDirection direction, NetworkDeliveryMethods method,
                     std::int32_t channel, const Boxed& message);
  void AddNetworkLog(LogMessageType type, NetworkDirection direction, const NullableString& channelId,
                     const Boxed& message);

  // The one encode buffer, reset before every send.
  BinaryDataWriter& Buffer() { return buffer_; }
  std::recursive_mutex& Lock() const { return lock_; }
  // A reconnect attempt is under way: its failure is not logged again (the
  // attempt's one line says it all). Any thread.
  bool IsRetrying() const { return retrying_.load(); }

private:
  // Runs `work` on the main loop while this client lives; a failure of it
  // is logged, never passed on to the queue or the transport.
  // Work for the connection `token` is dropped once the client has left it.
  void Post(std::function<void(NetworkClient&)> work, std::uint64_t token);
  void DispatchPacket(const INetworkInfo& info);
  void RunUpdater(const INetworkInfo& info, const Boxed& request);
  void OnConnected();
  void OnDisconnected();
  void OnError(const std::exception_ptr& exception, bool logged);
  void OnLost();
  // One reconnect attempt, now.
  void Reconnect();
  // Leaves the current connection (its token goes stale) and drops it.
  void LeaveConnection(const NullableString& reason);
  // State Waiting, the next attempt after the policy's delay; Disconnected
  // when the client does not reconnect by itself.
  void ScheduleReconnectOrStop();
  bool ReconnectArmed() const;
  // Begins a connect of the current connection token.
  void BeginConnect(const IPEndPoint& endPoint, bool reconnecting);
  void ConnectFailed(StatusCodes code);
  void TimeOutRequests(DateTime now);
  std::shared_ptr<ErrorResult> Transmit(const Boxed& obj, NetworkDeliveryMethods method, std::int32_t channel);
  void SetState(ConnectionState state);
  void CleanUp();
  // Fails the futures taken out of the channels, in channel order; one whose
  // continuation throws does not keep the others from failing.
  void FailAll(std::vector<std::shared_ptr<ISendFuture>> futures, const std::shared_ptr<ErrorResult>& error);
  // Runs one step of a dispatch; a failure is logged with the packet's key
  // and the dispatch goes on.
  void Guard(const char* step, const NullableString& key, const std::function<void()>& action);
  std::string NameText() const;
  DateTime UtcNow() const;

  std::int32_t channelSize_;
  std::int32_t resultChannelSize_;
  BinaryDataWriter buffer_;
  mutable std::recursive_mutex lock_;
  std::map<std::string, std::shared_ptr<NetworkUpdater<>>, std::less<>> updaters_;
  std::map<std::type_index, std::shared_ptr<void>> services_;
  std::shared_ptr<PacketFormatter> formatter_;
  std::shared_ptr<ConnectFuture> connectFuture_;
  std::vector<std::shared_ptr<ISendFuture>> sendFutures_;
  std::vector<DateTime> sendTimes_;
  NullableString clientName_;
  std::atomic<bool> logEvent_{true};
  std::atomic<bool> logErrorEvent_{true};
  std::optional<IPEndPoint> endPoint_;
  std::optional<IPEndPoint> lastEndPoint_;
  bool disconnectTriggerReconnect_ = false;
  bool reconnecting_ = false;
  bool connectedOnce_ = false;  // since the last Close
  std::int32_t retryTimes_ = 0;
  std::atomic<bool> isWeak_{false};
  std::atomic<std::int64_t> bytesSent_{0};
  std::atomic<std::int64_t> bytesReceived_{0};
  std::atomic<std::int64_t> bytesSentTotal_{0};
  std::atomic<std::int64_t> bytesReceivedTotal_{0};
  std::atomic<double> bytesSentPerSecond_{0.0};
  std::atomic<double> bytesReceivedPerSecond_{0.0};
  DateTime lastHealthCheck_;
  TimeSpan channelTimeOutSpan_ = TimeSpan::FromSeconds(7);
  TimeSpan timeSpanWeak_ = TimeSpan::FromSeconds(3);
  std::atomic<bool> disableUpdater_{false};
  std::atomic<bool> isStarted_{false};
  std::atomic<bool> tryReconnect_{true};
  std::atomic<ConnectionState> state_{ConnectionState::Disconnected};
  std::atomic<std::uint64_t> connection_{0};
  std::atomic<bool> retrying_{false};
  ReconnectPolicy reconnectPolicy_;
  std::int32_t failures_ = 0;  // failed attempts since the last connection
  DateTime nextAttempt_;
  DateTime connectStarted_;
  TimeSpan connectTimeOut_ = TimeSpan::FromSeconds(10);
};

}  // namespace Vessa::Networking
