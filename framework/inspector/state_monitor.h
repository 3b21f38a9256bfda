#pragma once
// StateMonitor: the development inspector client. It connects to an
// inspector host over its own TCP connection, logs in with a name, streams
// every log, network-log and resource-log entry it is handed in batches (at
// most one outstanding batch per kind, looked at on every firing of the
// update action), and sends a snapshot of the reactive tree and the service
// mapper when the host asks for one. Nothing the host sends changes game
// state.
//
// The engine bindings create it off the phone platforms, exclude their
// per-tick paths with AddDisabledPath, call Start, forward the device's log
// lines to AddLog, AddNetworkLog and AddResourceLog, and call Stop when the
// application stops.
//
// Threads: construction, Start, Stop, the send step, SendState and the
// updaters on the main thread; AddLog, AddNetworkLog and AddResourceLog from
// any thread. A line that arrives while the monitor is stopping or stopped
// is dropped.
//
// Lifetime: hold it in a std::shared_ptr (Create). Every subscription it
// makes (tree, mapper, update action, client events, futures) holds it
// weakly, so nothing reaches a monitor that is gone; the destructor stops
// it and leaves the tree's and the mapper's events.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "framework/foundation/boxed.h"
#include "framework/foundation/device.h"
#include "framework/foundation/disposable.h"
#include "framework/foundation/event.h"
#include "framework/foundation/status_codes.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/inspector/state_monitor_model.h"
#include "framework/inspector/state_monitor_model_sender.h"
#include "framework/net/network_client.h"
#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/reactive/rez_path.h"
#include "framework/reactive/rez_tree.h"
#include "framework/types/packet_formats.h"

namespace StateMonitoring {

class StateMonitor final : public Vessa::RootObject {
public:
  VESSA_DECLARE_TYPE()

  // Makes the client Start uses; by default a TcpNetworkClient with the
  // monitor's format and compression, no cipher and its own logging off.
  using ClientFactory = std::function<std::shared_ptr<Vessa::Networking::NetworkClient>(const StateMonitor&)>;

  // An absent argument is an argument-null error naming "tree", "mapper" or
  // "updateAction", in that order. Registers the family, provides the
  // monitor in the mapper as StateMonitor, subscribes to the tree's and the
  // mapper's events and runs the send step on every firing of updateAction.
  static std::shared_ptr<StateMonitor> Create(const std::shared_ptr<Vessa::Rez::RezTree>& tree,
                                              const std::shared_ptr<Vessa::Rez::RezMapper>& mapper,
                                              const std::shared_ptr<Vessa::Rez::RezAction<>>& updateAction);
  ~StateMonitor() override;
  StateMonitor(const StateMonitor&) = delete;
  StateMonitor& operator=(const StateMonitor&) = delete;

  // ---- settings (set before Start) --------------------------------------
  Vessa::PacketFormats PacketFormat = Vessa::PacketFormats::Binary;
  bool Compressed = false;
  std::string LoginIP = "127.0.0.1";  // a numeric address, parsed when connecting
  std::int32_t LoginPort = 44772;
  std::string LoginName = "default";
  std::atomic<bool> LogEnabled{true};      // master switch of recording and sending
  std::atomic<bool> LogRezEnabled{false};  // record tree writes and mapper resolutions
  // At most this many pending entries of one kind are kept while the host
  // is slow or silent; entries recorded beyond it are dropped.
  std::size_t MaxPendingItems = 10000;
  ClientFactory MakeClient;

  // ---- state ----------------------------------------------------------------
  const std::shared_ptr<Vessa::Rez::RezTree>& Tree() const { return tree_; }
  const std::shared_ptr<Vessa::Rez::RezMapper>& Mapper() const { return mapper_; }
  const std::shared_ptr<StateMonitorModelSender>& Sender() const { return sender_; }
  std::shared_ptr<Vessa::Networking::NetworkClient> Client() const;
  bool IsLoggedIn() const { return isLoggedIn_.load(); }
  // Only the login result's updater sets it; it stays set for the life of
  // the monitor.
  void SetIsLoggedIn(bool value) { isLoggedIn_.store(value); }

  Vessa::Event<StateMonitor&> LoggedIn;
  Vessa::Event<StateMonitor&> AssetUpdated;

  // ---- operations ---------------------------------------------------------
  // Connects and logs in; nothing when a client exists already (also after
  // Stop: a stopped monitor stays stopped).
  void Start();
  // Closes the connection and releases the registrations.
  void Stop();
  void AddDisabledPath(const Vessa::Rez::RezPath& path);

  // Each records one entry when logging is enabled and the client is
  // connected; otherwise the entry is dropped, not kept for later.
  void AddLog(Vessa::LogMessageType messageType, const Vessa::Boxed& message);
  void AddNetworkLog(Vessa::LogMessageType messageType, Vessa::Networking::NetworkDirection direction,
                     const Vessa::NullableString& sessionId, const Vessa::NullableString& channelId,
                     const Vessa::Boxed& message);
  void AddResourceLog(const Vessa::NullableString& key, const Vessa::NullableString& path);

  // Sends one snapshot of the tree and the mapper on channel 1; a refusal or
  // failure is dropped.
  void SendState();
  // Raises AssetUpdated once when a key of the list is watched.
  void HandleAssetUpdatedNotify(const std::vector<Vessa::NullableString>& assetKeys);

  // The monitor filed on `client` by Start, or null. The client keeps only a
  // weak link to it: the monitor owns the client, not the other way round.
  static std::shared_ptr<StateMonitor> Of(Vessa::Networking::NetworkClient& client);

  static MonitorLogMessageType GetMessageType(Vessa::LogMessageType type);
  static MonitorNetworkDirection GetDirection(Vessa::Networking::NetworkDirection direction);

  // The pending entries of each kind, for tests and tools.
  std::size_t PendingLogCount() const;
  std::size_t PendingNetworkLogCount() const;
  std::size_t PendingResourceLogCount() const;

private:
  struct Token {};
  struct Link {
    std::weak_ptr<StateMonitor> Monitor;
  };

public:
  StateMonitor(Token, std::shared_ptr<Vessa::Rez::RezTree> tree, std::shared_ptr<Vessa::Rez::RezMapper> mapper);

private:
  void Subscribe(const std::shared_ptr<Vessa::Rez::RezAction<>>& updateAction);
  void OnLoggedIn(bool loggedIn);
  void OnAssetUpdated();
  void Login(bool again);
  void SendStep();
  std::weak_ptr<StateMonitor> Weak();
  template <class Message, class Item, class Send>
  void SendBatch(std::vector<std::shared_ptr<Item>>& pending, std::int32_t channel, Send send);
  bool Recording() const;
  template <class Item>
  void Append(std::vector<std::shared_ptr<Item>>& list, std::shared_ptr<Item> item);
  bool PathDisabled(const Vessa::Rez::RezPath& path) const;
  void RecordTree(const char* sessionId, const Vessa::Rez::RezPath& path, const Vessa::Boxed& value);
  void RecordMapper(const char* sessionId, const Vessa::Type* requested, const Vessa::Type* resolved);

  std::shared_ptr<Vessa::Rez::RezTree> tree_;
  std::shared_ptr<Vessa::Rez::RezMapper> mapper_;
  std::shared_ptr<StateMonitorModelSender> sender_;
  std::atomic<bool> isLoggedIn_{false};

  // _sync guards the pending lists, the client pointer and the stopped flag.
  mutable std::mutex sync_;
  std::shared_ptr<Vessa::Networking::NetworkClient> client_;
  bool stopped_ = false;
  std::vector<std::shared_ptr<LogItem>> logItems_;
  std::vector<std::shared_ptr<NetworkLogItem>> networkLogItems_;
  std::vector<std::shared_ptr<ResourceLogItem>> resourceLogItems_;

  std::set<std::string> disabledPaths_;  // by the path's text
  std::set<std::string> disabledPrefix_;
  std::set<std::string> includedAssetKeys_;

  std::shared_ptr<Vessa::DisposeCollector> collector_;
  // The tree and mapper subscriptions; left in the destructor.
  std::vector<std::shared_ptr<Vessa::IDisposable>> eventSubscriptions_;
  std::shared_ptr<Vessa::IDisposable> reconnectSubscription_;
};

}  // namespace StateMonitoring
