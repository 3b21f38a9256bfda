#pragma once
// The client tests' in-memory transport, updaters and sender.
#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/net/network_client.h"
#include "framework/net/network_sender.h"
#include "framework/net/network_test_support.h"

namespace Vessa::Networking::Testing {

constexpr auto RO = NetworkDeliveryMethods::ReliableOrdered;

// A transport over memory. Connecting succeeds, fails or hangs as told; sent
// packets are recorded; the test plays the server with Reply and Drop. Like
// a socket transport it reports "from its thread" through the notifications,
// which the client queues for the main loop (ManualDevice::RunQueuedActions).
class LoopbackTransport final : public NetworkClient {
public:
  enum class ConnectOutcomes { Succeed, Fail, Hang };
  struct Packet {
    Boxed Body;
    NetworkDeliveryMethods Method;
    std::int32_t Channel;
  };

  explicit LoopbackTransport(std::int32_t channelSize = 8, std::int32_t resultChannelSize = 4)
      : NetworkClient(channelSize, resultChannelSize) {}
  ~LoopbackTransport() override { Dispose(); }

  // The server side: a packet keyed by its body's type name.
  void Reply(Boxed body, std::int32_t channel, NetworkDeliveryMethods method = RO) {
    const Type* type = body.GetType();
    NotifyPacket(type ? NullableString(std::string(type->FullName())) : std::nullopt, std::move(body), method,
                 channel);
  }
  void Drop() {
    connected_ = false;
    NotifyClientDisconnected();
  }
  void Fail() { NotifyClientError(std::make_exception_ptr(std::runtime_error("socket failed"))); }
  void FinishConnect() {
    connected_ = true;
    NotifyClientConnected();
  }
  using NetworkClient::Lock;
  using NetworkClient::NotifyClientError;
  using NetworkClient::NotifyPacket;
  using NetworkClient::ReportDataTraffic;

  bool IsClientConnected() const override { return connected_; }

  ConnectOutcomes NextConnect = ConnectOutcomes::Succeed;
  std::vector<Packet> Sent;
  std::vector<std::string> Calls;
  std::vector<TimeSpan> Latencies;

protected:
  std::optional<IPEndPoint> GetClientRemoteEndPoint() const override {
    if (!connected_) return std::nullopt;
    return remote_;
  }
  void ClientStart() override { Calls.push_back("start"); }
  void ClientConnect(const IPEndPoint& endPoint, bool reconnecting) override {
    Calls.push_back("connect " + endPoint.ToString() + (reconnecting ? " again" : ""));
    remote_ = endPoint;
    if (NextConnect == ConnectOutcomes::Succeed) FinishConnect();
    else if (NextConnect == ConnectOutcomes::Fail) Fail();
  }
  void ClientSendMessage(const Boxed& obj, NetworkDeliveryMethods method, std::int32_t channel) override {
    Sent.push_back({obj, method, channel});
  }
  void ClientDisconnect(const NullableString& reason) override {
    connected_ = false;
    Calls.push_back("disconnect " + reason.value_or("null"));
  }
  void ClientShutdown(const NullableString&) override {}
  void OnLatencyUpdated(TimeSpan latency) override { Latencies.push_back(latency); }

private:
  std::atomic<bool> connected_{false};
  IPEndPoint remote_;
};

// Records each run in a shared log as "updater:<text>" (":with request" when
// the packet answered one) and fails when told.
template <class T>
class RecordingUpdater final : public NetworkUpdater<T> {
public:
  explicit RecordingUpdater(std::vector<std::string>& log, std::function<std::string(const T&)> text)
      : log_(log), text_(std::move(text)) {}
  bool Throw = false;

protected:
  void Execute(NetworkClient&, const Boxed& request, const std::shared_ptr<T>& result, const INetworkInfo&) override {
    log_.push_back("updater:" + (result ? text_(*result) : std::string("null")) +
                   (request.IsNull() ? "" : ":with request"));
    if (Throw) throw InvalidOperationException("updater broke");
  }

private:
  std::vector<std::string>& log_;
  std::function<std::string(const T&)> text_;
};

inline std::shared_ptr<RecordingUpdater<Pong>> MakePongUpdater(std::vector<std::string>& log) {
  return std::make_shared<RecordingUpdater<Pong>>(log, [](const Pong& p) { return std::to_string(p.Value); });
}
inline std::shared_ptr<RecordingUpdater<Notice>> MakeNoticeUpdater(std::vector<std::string>& log) {
  return std::make_shared<RecordingUpdater<Notice>>(log, [](const Notice& n) { return n.Text; });
}
inline std::shared_ptr<RecordingUpdater<ErrorResult>> MakeErrorUpdater(std::vector<std::string>& log) {
  return std::make_shared<RecordingUpdater<ErrorResult>>(
      log, [](const ErrorResult& e) { return "error " + e.StatusCode.value_or(""); });
}

// A generated-style sender with one receiver per received type, recording
// "sender:<text>"; OnPong lets a test act from inside a receiver.
class TestSender final : public NetworkSender {
public:
  explicit TestSender(std::vector<std::string>& log) : log_(log) {
    RegisterReceiver<Pong>([this](const std::shared_ptr<Pong>& p) {
      log_.push_back("sender:" + std::to_string(p->Value));
      if (OnPong) OnPong();
    });
    RegisterReceiver<Notice>([this](const std::shared_ptr<Notice>& n) { log_.push_back("sender:" + n->Text); });
  }
  std::shared_ptr<IFuture<Pong>> SendPing(std::int32_t value, std::int32_t channel = 1) {
    return Request()->Send<Ping, Pong>(std::make_shared<Ping>(value), RO, channel);
  }
  std::function<void()> OnPong;

private:
  std::vector<std::string>& log_;
};

}  // namespace Vessa::Networking::Testing
