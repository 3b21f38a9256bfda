#include "framework/inspector/state_monitor.h"

#include <exception>
#include <utility>

#include "framework/foundation/errors.h"
#include "framework/foundation/logs.h"
#include "framework/foundation/reflection_helpers.h"
#include "framework/inspector/state_monitor_model_updaters.h"
#include "framework/inspector/state_snapshot.h"
#include "framework/net/redaction.h"
#include "framework/net/tcp_network_client.h"
#include "framework/reactive/action_argument.h"

namespace StateMonitoring {

VESSA_DEFINE_ABSTRACT_TYPE(StateMonitor, "StateMonitoring.StateMonitor", nullptr)

using Vessa::Boxed;
using Vessa::LogMessageType;
using Vessa::Logs;
using Vessa::NullableString;
using Vessa::Networking::NetworkClient;
using Vessa::Networking::NetworkDeliveryMethods;
using Vessa::Networking::NetworkDirection;
using Vessa::Rez::RezPath;

namespace {

constexpr std::int32_t LoginChannel = 1;
constexpr std::int32_t LogChannel = 2;
constexpr std::int32_t NetworkLogChannel = 3;
constexpr std::int32_t ResourceLogChannel = 4;

std::string TypeName(const Vessa::Type* type) {
  return type ? Vessa::Helpers::TypeDescribeHelper::GetTypeCSCodeName(*type, false) : std::string();
}

std::string FormatName(Vessa::PacketFormats format) {
  switch (format) {
    case Vessa::PacketFormats::Default: return "Default";
    case Vessa::PacketFormats::Binary: return "Binary";
    case Vessa::PacketFormats::Bson: return "Bson";
    case Vessa::PacketFormats::Json: return "Json";
  }
  return std::to_string(static_cast<std::int32_t>(format));
}

// What the stream shows of a fired action's payload: the path tells which
// action fired, its arguments are never sent. They can be a password (the
// password form hands it only as the login action's argument) or another
// player's text, and the host is any machine that connects.
Boxed MaskedActionArguments(const Boxed& payload) {
  const auto args = payload.TryGetRef<Vessa::Rez::ActionArguments>();
  if (payload.IsNull() || (args && args->Kind() == Vessa::Rez::ActionArgument<>::KindId())) return Boxed();
  return Boxed(std::string(Vessa::Networking::Redaction::Mark));
}

}  // namespace

StateMonitor::StateMonitor(Token, std::shared_ptr<Vessa::Rez::RezTree> tree,
                           std::shared_ptr<Vessa::Rez::RezMapper> mapper)
    : tree_(std::move(tree)), mapper_(std::move(mapper)) {}

std::shared_ptr<StateMonitor> StateMonitor::Create(const std::shared_ptr<Vessa::Rez::RezTree>& tree,
                                                   const std::shared_ptr<Vessa::Rez::RezMapper>& mapper,
                                                   const std::shared_ptr<Vessa::Rez::RezAction<>>& updateAction) {
  if (!tree) throw Vessa::ArgumentNullException("tree");
  if (!mapper) throw Vessa::ArgumentNullException("mapper");
  if (!updateAction) throw Vessa::ArgumentNullException("updateAction");
  StateMonitorModelFormatter::Initialize();
  auto monitor = std::make_shared<StateMonitor>(Token{}, tree, mapper);
  monitor->Subscribe(updateAction);
  return monitor;
}

std::weak_ptr<StateMonitor> StateMonitor::Weak() {
  return std::static_pointer_cast<StateMonitor>(shared_from_this());
}

void StateMonitor::Subscribe(const std::shared_ptr<Vessa::Rez::RezAction<>>& updateAction) {
  const std::weak_ptr<StateMonitor> weak = Weak();
  collector_ += mapper_->Provide<StateMonitor>(std::static_pointer_cast<StateMonitor>(shared_from_this()));
  collector_ += updateAction->AddActionListener([weak] {
    if (const auto self = weak.lock()) self->SendStep();
  });

  using Vessa::Rez::RezPathEventArgs;
  using Vessa::Rez::RezPathValueEventArgs;
  using Vessa::Rez::RezTree;
  eventSubscriptions_.push_back(tree_->PathSet.Add([weak](const RezTree&, const RezPathValueEventArgs& e) {
    if (const auto self = weak.lock()) self->RecordTree("Rez.Set", e.Path, e.Value);
  }));
  eventSubscriptions_.push_back(tree_->PathUpdate.Add([weak](const RezTree&, const RezPathEventArgs& e) {
    if (const auto self = weak.lock()) self->RecordTree("Rez.Update", e.Path, Boxed());
  }));
  eventSubscriptions_.push_back(tree_->PathDoAction.Add([weak](const RezTree&, const RezPathValueEventArgs& e) {
    if (const auto self = weak.lock()) self->RecordTree("Rez.DoAction", e.Path, MaskedActionArguments(e.Value));
  }));

  using Vessa::Rez::RezMapper;
  eventSubscriptions_.push_back(
      mapper_->HandlerResolved.Add([weak](const RezMapper&, const Vessa::Rez::RezMapperHandlerEventArgs& e) {
        if (const auto self = weak.lock()) self->RecordMapper("Mapper.Handler", e.RequestType, e.ResolvedType);
      }));
  eventSubscriptions_.push_back(
      mapper_->ProducerResolved.Add([weak](const RezMapper&, const Vessa::Rez::RezMapperProducerEventArgs& e) {
        if (const auto self = weak.lock()) self->RecordMapper("Mapper.Producer", e.RequestType, e.ResolvedType);
      }));
  eventSubscriptions_.push_back(
      mapper_->AssemblerResolved.Add([weak](const RezMapper&, const Vessa::Rez::RezMapperAssemblerEventArgs& e) {
        if (const auto self = weak.lock()) self->RecordMapper("Mapper.Assembler", e.RequestType, e.ResolvedType);
      }));
}

StateMonitor::~StateMonitor() {
  for (const auto& subscription : eventSubscriptions_) subscription->Dispose();
  if (reconnectSubscription_) reconnectSubscription_->Dispose();
  std::shared_ptr<NetworkClient> client;
  {
    std::lock_guard lock(sync_);
    stopped_ = true;
    client = std::move(client_);
  }
  if (client) {
    client->Close(std::string("StateMonitor shutdown"));
    client->Dispose();
  }
  if (collector_) collector_->Dispose();
}

std::shared_ptr<NetworkClient> StateMonitor::Client() const {
  std::lock_guard lock(sync_);
  return client_;
}

void StateMonitor::Start() {
  if (Client()) return;
  Logs::LogInfo(std::string("State monitor connecting... Packet foramt : ") + FormatName(PacketFormat) +
                ", Compressed : " + (Compressed ? "True" : "False"));
  // Its own logging off: the monitor's connection writes no entries about itself.
  std::shared_ptr<NetworkClient> client =
      MakeClient ? MakeClient(*this)
                 : std::make_shared<Vessa::Networking::TcpNetworkClient>(PacketFormat, Compressed, nullptr,
                                                                         /*logEvent=*/false, /*queueAction=*/true);
  if (!client) throw Vessa::InvalidOperationException("The state monitor's client factory made no client.");
  {
    std::lock_guard lock(sync_);
    client_ = client;
  }
  client->RegisterUpdaterFamily(std::make_shared<StateMonitorModelUpdaterFamily>());
  client->AddService<Link>(std::make_shared<Link>(Link{Weak()}));
  sender_ = std::make_shared<StateMonitorModelSender>();
  sender_->SetRequester(client);

  const std::weak_ptr<StateMonitor> weak = Weak();
  reconnectSubscription_ = client->Reconnected.Add([weak](NetworkClient&) {
    if (const auto self = weak.lock()) self->Login(true);
  });
  client->Connect(LoginIP, LoginPort)
      ->OnResult([weak](const Boxed&) {
        if (const auto self = weak.lock()) self->Login(false);
      })
      .OnError([weak](const std::shared_ptr<Vessa::ErrorResult>&) {
        Logs::LogError(std::string("Can not connect to state monitor."));
        if (const auto self = weak.lock()) self->OnLoggedIn(false);
      });
}

void StateMonitor::Login(bool again) {
  if (!sender_) return;
  auto login = std::make_shared<StateMonitoring::Login>();
  login->Name = LoginName;
  const std::weak_ptr<StateMonitor> weak = Weak();
  sender_->SendLogin(login, NetworkDeliveryMethods::Default, LoginChannel)
      ->OnResult([weak, again](const std::shared_ptr<LoginResult>&) {
        if (again) {
          Logs::LogInfo(std::string("State monitor host relogged in."));
          return;
        }
        Logs::LogInfo(std::string("State monitor logged in."));
        if (const auto self = weak.lock()) self->OnLoggedIn(true);
      })
      .OnError([weak, again](const std::shared_ptr<Vessa::ErrorResult>&) {
        if (again) {
          Logs::LogError(std::string("Can not relogin to state monitor."));
          return;
        }
        Logs::LogError(std::string("Can not login to state monitor."));
        if (const auto self = weak.lock()) self->OnLoggedIn(false);
      });
}

std::shared_ptr<StateMonitor> StateMonitor::Of(NetworkClient& client) {
  const auto link = client.GetService<Link>();
  return link ? link->Monitor.lock() : nullptr;
}

void StateMonitor::OnLoggedIn(bool loggedIn) {
  if (loggedIn) LoggedIn.Raise(*this);
}

void StateMonitor::OnAssetUpdated() { AssetUpdated.Raise(*this); }

void StateMonitor::Stop() {
  tree_.reset();
  mapper_.reset();
  std::shared_ptr<NetworkClient> client;
  {
    // From here on a line from any thread finds the monitor stopped.
    std::lock_guard lock(sync_);
    stopped_ = true;
    client = client_;
  }
  if (client) {
    if (reconnectSubscription_) reconnectSubscription_->Dispose();
    reconnectSubscription_.reset();
    client->Close(std::string("StateMonitor shutdown"));
    client->Dispose();
  }
  sender_.reset();
  if (collector_) collector_->Dispose();
  collector_.reset();
  Logs::LogInfo(std::string("State monitor stopped."));
}

void StateMonitor::AddDisabledPath(const RezPath& path) { disabledPaths_.insert(path.ToString()); }

bool StateMonitor::Recording() const {
  if (!LogEnabled.load()) return false;
  const auto client = Client();
  return client && client->IsConnected();
}

template <class Item>
void StateMonitor::Append(std::vector<std::shared_ptr<Item>>& list, std::shared_ptr<Item> item) {
  std::lock_guard lock(sync_);
  if (stopped_ || list.size() >= MaxPendingItems) return;
  list.push_back(std::move(item));
}

void StateMonitor::AddLog(LogMessageType messageType, const Boxed& message) {
  if (!Recording()) return;
  auto item = std::make_shared<LogItem>();
  item->Priority = GetMessageType(messageType);
  item->Value = StateNode::FromObject(message);
  Append(logItems_, std::move(item));
}

void StateMonitor::AddNetworkLog(LogMessageType messageType, NetworkDirection direction,
                                 const NullableString& sessionId, const NullableString& channelId,
                                 const Boxed& message) {
  if (!Recording()) return;
  auto item = std::make_shared<NetworkLogItem>();
  item->Priority = GetMessageType(messageType);
  item->Direction = GetDirection(direction);
  item->SessionId = sessionId;
  item->ChannelId = channelId;
  item->Value = StateNode::FromObject(message);
  Append(networkLogItems_, std::move(item));
}

void StateMonitor::AddResourceLog(const NullableString& key, const NullableString& path) {
  if (!Recording()) return;
  auto item = std::make_shared<ResourceLogItem>();
  item->Key = key;
  item->Path = path;
  Append(resourceLogItems_, std::move(item));
}

template <class Message, class Item, class Send>
void StateMonitor::SendBatch(std::vector<std::shared_ptr<Item>>& pending, std::int32_t channel, Send send) {
  const auto client = Client();
  if (!client || client->IsChannelBusy(channel)) return;
  auto message = std::make_shared<Message>();
  {
    std::lock_guard lock(sync_);
    if (pending.empty()) return;
    message->Items = std::move(pending);
    pending.clear();
  }
  const std::weak_ptr<StateMonitor> weak = Weak();
  auto future = (sender_.get()->*send)(message, NetworkDeliveryMethods::Default, channel);
  // A failed batch goes back to the front, so the entries keep the order in
  // which they were recorded.
  future->OnError([weak, message, &pending](const std::shared_ptr<Vessa::ErrorResult>&) {
    const auto self = weak.lock();
    if (!self) return;
    std::lock_guard lock(self->sync_);
    if (self->stopped_) return;
    pending.insert(pending.begin(), message->Items.begin(), message->Items.end());
  });
}

void StateMonitor::SendStep() {
  if (!LogEnabled.load() || !Client() || !sender_ || !IsLoggedIn()) return;
  SendBatch<StateMonitoring::AddLog>(logItems_, LogChannel, &StateMonitorModelSender::SendAddLog);
  SendBatch<StateMonitoring::AddNetworkLog>(networkLogItems_, NetworkLogChannel,
                                            &StateMonitorModelSender::SendAddNetworkLog);
  SendBatch<StateMonitoring::AddResourceLog>(resourceLogItems_, ResourceLogChannel,
                                             &StateMonitorModelSender::SendAddResourceLog);
}

void StateMonitor::SendState() {
  if (!Client() || !sender_ || !tree_ || !mapper_) return;
  auto update = std::make_shared<FullStateUpdate>();
  update->Nodes.push_back(BuildTreeSnapshot(*tree_));
  update->Nodes.push_back(BuildMappingSnapshot(*mapper_));
  sender_->SendFullStateUpdate(update, NetworkDeliveryMethods::Default, LoginChannel);
}

void StateMonitor::HandleAssetUpdatedNotify(const std::vector<NullableString>& assetKeys) {
  for (const auto& key : assetKeys) {
    if (key && includedAssetKeys_.count(*key)) {
      OnAssetUpdated();
      return;
    }
  }
}

bool StateMonitor::PathDisabled(const RezPath& path) const {
  if (disabledPaths_.count(path.ToString())) return true;
  return path.Count() > 0 && disabledPrefix_.count(path.Item(0).ToString());
}

void StateMonitor::RecordTree(const char* sessionId, const RezPath& path, const Boxed& value) {
  if (!LogRezEnabled.load() || PathDisabled(path)) return;
  AddNetworkLog(LogMessageType::Debug, NetworkDirection::None, std::string(sessionId), path.ToString(), value);
}

void StateMonitor::RecordMapper(const char* sessionId, const Vessa::Type* requested, const Vessa::Type* resolved) {
  if (!LogRezEnabled.load()) return;
  AddNetworkLog(LogMessageType::Debug, NetworkDirection::None, std::string(sessionId), TypeName(requested),
                resolved ? Boxed(TypeName(resolved)) : Boxed());
}

MonitorLogMessageType StateMonitor::GetMessageType(LogMessageType type) {
  switch (type) {
    case LogMessageType::Info: return MonitorLogMessageType::Info;
    case LogMessageType::Warning: return MonitorLogMessageType::Warning;
    case LogMessageType::Error: return MonitorLogMessageType::Error;
    default: return MonitorLogMessageType::Debug;
  }
}

MonitorNetworkDirection StateMonitor::GetDirection(NetworkDirection direction) {
  switch (direction) {
    case NetworkDirection::Upload: return MonitorNetworkDirection::Upload;
    case NetworkDirection::Download: return MonitorNetworkDirection::Download;
    default: return MonitorNetworkDirection::None;
  }
}

std::size_t StateMonitor::PendingLogCount() const {
  std::lock_guard lock(sync_);
  return logItems_.size();
}

std::size_t StateMonitor::PendingNetworkLogCount() const {
  std::lock_guard lock(sync_);
  return networkLogItems_.size();
}

std::size_t StateMonitor::PendingResourceLogCount() const {
  std::lock_guard lock(sync_);
  return resourceLogItems_.size();
}

}  // namespace StateMonitoring
