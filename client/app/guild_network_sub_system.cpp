/*
 * Keeps a second long-lived connection, to the guild server, following the address published in
 * Zozad's GuildServer. A changed address queues AddressChanged, which either leaves the server or
 * starts the chain of connecting, sending the guild login and publishing the result. op_ numbers
 * these attempts, and a continuation with an older number does nothing, so a step that makes
 * former ones obsolete has to bump it. Failures arm a retry that TransportStep picks up on the
 * one-second action, which also drives reconnection. Pushed messages go into _msg first and are
 * then announced through Zozad.
 */
#include "client/app/guild_network_sub_system.h"

#include <string>
#include <string_view>
#include <utility>

#include "client/app/game_network_sub_system.h"
#include "client/app/zozad.h"
#include "client/texts/status_code_helper.h"
#include "client/viewobjects/login_vos.h"
#include "framework/foundation/action_queue.h"
#include "framework/foundation/logs.h"
#include "framework/net/crypto_keys.h"
#include "framework/net/future.h"
#include "framework/net/tcp_network_client.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "framework/types/object_type.h"
#include "model/cache/client_game_data_cache.h"
#include "model/guild/guild_messages.h"
#include "model/guild/guild_protocol.h"
#include "model/guild/guild_records.h"
#include "model/player/game_data.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/guild/guild_protocol_sender.h"
#include "protocol/messages/guild_messages.h"
#include "framework/foundation/environment.h"

VESSA_DEFINE_ABSTRACT_TYPE(Vavovi::GuildNetworkSubSystem, "Vavovi.GuildNetworkSubSystem",
                           &Vessa::Rez::RezModule::StaticType())

namespace Vavovi {

namespace {

using Vessa::Boxed;
using Vessa::ErrorResult;
using Vessa::NullableString;
using Vessa::Networking::NetworkClient;
constexpr auto kMethod = Vessa::Networking::NetworkDeliveryMethods::Default;

void Debug(std::string text) { Vessa::Logs::LogDebug(Boxed(std::move(text))); }
// Retry times are set and checked on the device clock, so both sides have to come from here to be
// comparable.
Vessa::DateTime DeviceNow() { return Vessa::Environment::CurrentDevice().UtcNow(); }

// The id of the player's guild as the cache knows it, or empty.
std::string GuildId() {
  // No cache, no guild and a guild without an id all give the empty string, which the callers take
  // to mean that the guild is not known yet.
  const auto& cache = VavoviClientGlobal::DataCache();
  if (!cache || !cache->Guild()) return {};
  return cache->Guild()->Id.value_or(std::string());
}

// Read again at every added message, so a configuration that arrives after the module was made
// still counts; without one the limit passed on is 0.
std::int32_t ViewCount() {
  const auto config = GuildModel::GuildMessageConfig::Default();
  return config ? config->MaxMessageViewCount : 0;
}

}  // namespace

// Uses the same cipher settings as the game connection, and so throws in the same way for a key or
// IV of the wrong length.
GuildNetworkSubSystem::GuildNetworkSubSystem() : GuildNetworkSubSystem(GameNetworkSubSystem::SettingsKey()) {}

// The sender gets the client as its requester, so what is sent through _guildSender travels over
// this connection. Nothing connects yet: that waits for an address.
GuildNetworkSubSystem::GuildNetworkSubSystem(std::shared_ptr<const Vessa::Networking::AesKey> key) {
  _guildClient = std::make_shared<Vessa::Networking::LongTermTcpNetworkClient>(Vessa::PacketFormats::Bson, true,
                                                                              std::move(key), true, true);
  _guildClient->SetName(NullableString("GuildClient"));
  _guildClient->SetTryReconnect(true);
  _guildSender = std::make_shared<GuildProtocol::GuildProtocolSender>();
  _guildSender->SetRequester(_guildClient);
}

// The callbacks cannot reach the module any more here, since a weak pointer no longer locks once
// destruction has begun.
GuildNetworkSubSystem::~GuildNetworkSubSystem() {
  for (const auto& e : events_) e->Dispose();
  if (_guildClient) _guildClient->Close(NullableString("bye"));
}

// The module must already be owned by a shared_ptr, or shared_from_this throws. What goes into l
// is withdrawn by disposing the listeners and made again by the next Attach, while the
// subscriptions in events_ last until the destructor.
void GuildNetworkSubSystem::Attach() {
  const std::weak_ptr<GuildNetworkSubSystem> weak = std::static_pointer_cast<GuildNetworkSubSystem>(shared_from_this());
  using Client = NetworkClient;
  auto& z = Zozad::Get();
  auto& l = Listeners();
  // The size of events_ guards against double subscription: it is 0 at first, 2 after this block
  // and 5 after the pushes. A second Attach finds 5 and skips both blocks, so a change in the
  // number of entries here must be matched in the check for 2 below.
  if (events_.empty()) {
    // The transport's events come on its socket thread: the steps that
    // follow go to the main thread first.
    events_.push_back(_guildClient->Reconnected.Add(Vessa::Callback<void(Client&)>([weak](Client&) {
      Vessa::QueuedAction::Do(Vessa::Callback<void()>([weak] {
        if (const auto self = weak.lock()) self->Relogin();
      }));
    })));
    events_.push_back(_guildClient->Connected.Add(
        Vessa::Callback<void(Client&)>([](Client&) { Debug("Guild server connected."); })));
  }
  // 1. The sender, for the guild pages.
  l += Vessa::Rez::RezMapper::Global()->Provide<GuildProtocol::GuildProtocolSender>(_guildSender);
  // 2. The pushes, for as long as the module lives.
  if (events_.size() == 2) {
    events_.push_back(_guildSender->GuildMessageAddedNotifyNotify.Add(
        [weak](const std::shared_ptr<GuildProtocol::GuildMessageAddedNotify>& push) {
          const auto self = weak.lock();
          // A message without an id is dropped whole, neither stored nor announced.
          if (!self || !push || !push->Message || push->Message->Id.value_or("").empty()) return;
          // Stored before it is announced, so a listener that reads the list finds the new message
          // in it.
          self->_msg.Apply(*push, ViewCount());
          Zozad::Get().GuildMessageAdded.Invoke(push->Message);
        }));
    events_.push_back(_guildSender->GuildMessageRemovedNotifyNotify.Add(
        [weak](const std::shared_ptr<GuildProtocol::GuildMessageRemovedNotify>& push) {
          const auto self = weak.lock();
          if (!self || !push) return;
          self->_msg.Apply(*push);
          Zozad::Get().GuildMessageRemoved.Invoke(push->Id);
        }));
    events_.push_back(_guildSender->GuildReceiveCardSupplyNotifyNotify.Add(
        [weak](const std::shared_ptr<GuildProtocol::GuildReceiveCardSupplyNotify>&) {
          // The push's content is not read; it merely prompts the request for the supplies.
          if (const auto self = weak.lock()) self->ReceiveCardSupply();
        }));
  }
  // 3. The transport step.
  l += z.SecondAction.AddActionListener(Vessa::Callback<void()>([weak] {
    if (const auto self = weak.lock()) self->TransportStep();
  }));
  // 4. The address, each change on the main-thread queue.
  l += z.GuildServer.Tree()->AddDataListener<std::shared_ptr<ClientModel::GuildServerVo>>(
      z.GuildServer.Path(), Vessa::Callback<void(const std::shared_ptr<ClientModel::GuildServerVo>&)>(
                                [weak](const std::shared_ptr<ClientModel::GuildServerVo>&) {
                                  // The action reads the address when it runs, not when it was
                                  // queued. If A and then B are published before the queue runs,
                                  // both actions log in to B, and the second makes the first
                                  // obsolete through op_.
                                  Vessa::QueuedAction::Do(Vessa::Callback<void()>([weak] {
                                    if (const auto self = weak.lock()) self->AddressChanged();
                                  }));
                                }));
  // 5. The heartbeat.
  l += z.SecondAction.AddActionListener(Vessa::Callback<void()>([weak] {
    if (const auto self = weak.lock()) self->HeartbeatStep();
  }));
  // 6. The message list, as the module holds it.
  l += z.GuildMessages.SetComputed(
      Vessa::Callback<std::vector<GuildProtocol::GuildMessageList::Item>()>([weak] {
        // Reads _msg at each computation and gives an empty list once the module is gone.
        const auto self = weak.lock();
        return self ? self->_msg.Messages() : std::vector<GuildProtocol::GuildMessageList::Item>{};
      }));
}

// The new number silences a connect or login still under way, and clearing the two flags keeps a
// later tick from starting another. Reconnection is turned off before closing, so the client does
// not take the closed connection for one to restore.
void GuildNetworkSubSystem::Close() {
  ++op_;
  waitingForGuild_ = false;
  retryArmed_ = false;
  loginRetry_.Reset();
  if (_guildClient) {
    _guildClient->SetTryReconnect(false);
    _guildClient->Close(NullableString("bye"));
  }
}

void GuildNetworkSubSystem::AddressChanged() {
  // Another address (or none) owes nothing to the failures of the last one.
  retryArmed_ = false;
  loginRetry_.Reset();
  // The login does its own closing and clearing, so this branch needs neither.
  if (Zozad::Get().GuildServer.Value()) {
    DoGuildServerLogin();
    return;
  }
  Debug("GuildNetworkSubSystem : Exit guild server");
  ++op_;
  waitingForGuild_ = false;
  _guildClient->SetTryReconnect(false);
  _guildClient->Close(NullableString("bye"));
  _msg.Clear();
}

// Begins a fresh attempt, whether for a new address, a guild record that has arrived or a retry
// that is due. The old connection and messages go first, and then one of three things happens:
// without an address the flag is cleared, without a guild id the module waits, otherwise it
// connects.
void GuildNetworkSubSystem::DoGuildServerLogin() {
  auto& z = Zozad::Get();
  const std::uint64_t op = ++op_;
  waitingForGuild_ = false;
  // Kept off until the guild login is answered, so that during the attempt the retry alone decides
  // when to try again.
  _guildClient->SetTryReconnect(false);
  _guildClient->Close(NullableString("bye"));
  _msg.Clear();
  _guildLoggedIn = false;
  const auto address = z.GuildServer.Value();
  if (!address) {
    z.IsInGuildServer.SetValue(false);
    return;
  }
  // Waiting is not a failure: no retry is armed and the delay does not grow.
  if (GuildId().empty()) {
    // Joined, but the guild record is still on its way: the tick looks
    // again.
    waitingForGuild_ = true;
    return;
  }
  Debug("GuildNetworkSubSystem.DoGuildServerLogin");
  const std::weak_ptr<GuildNetworkSubSystem> weak = std::static_pointer_cast<GuildNetworkSubSystem>(shared_from_this());
  // Serves both an exception from Connect and an error reported later. Because it queues,
  // OnConnectFailed does not run inside this method, and by the time it runs op may already be
  // outdated.
  auto failed = [weak, op](const std::shared_ptr<ErrorResult>& error) {
    Vessa::QueuedAction::Do(Vessa::Callback<void()>([weak, op, error] {
      if (const auto self = weak.lock()) self->OnConnectFailed(op, error);
    }));
  };
  std::shared_ptr<Vessa::Networking::IFuture<>> connect;
  // Connect may throw at once instead of returning a future; both ways have to end in the same
  // retry, or the module would stay offline until the address changed.
  try {
    connect = _guildClient->Connect(address->GuildIp.value_or(std::string()), address->GuildPort);
  } catch (...) {
    failed(Vessa::Networking::MakeErrorResult(Vessa::StatusCodes::ClientError));
    return;
  }
  connect
      ->OnResult(Vessa::Networking::ResultHandler([weak, op](const Boxed&) {
        Vessa::QueuedAction::Do(Vessa::Callback<void()>([weak, op] {
          if (const auto self = weak.lock()) self->OnConnected(op);
        }));
      }))
      .OnError(Vessa::Networking::ErrorHandler(failed));
}

void GuildNetworkSubSystem::OnConnectFailed(std::uint64_t op, const std::shared_ptr<ErrorResult>& error) {
  if (op != op_) return;
  Vessa::Logs::LogError(Boxed(Client::StatusCodeHelper::GetFailureLogLine("Guild server connection failed", error)));
  LoginFailed();
}

// Shared end of a failed connect and a refused login: it records the failure, which sets the time
// of the next attempt, and arms the retry that TransportStep looks for.
void GuildNetworkSubSystem::LoginFailed() {
  Zozad::Get().IsInGuildServer.SetValue(false);
  loginRetry_.Failed(DeviceNow());
  retryArmed_ = true;
  Vessa::Logs::LogWarning(Boxed("Guild server offline, next login in " +
                                std::to_string((loginRetry_.NextAttempt() - DeviceNow()).Ticks /
                                               Vessa::TimeSpan::TicksPerSecond) +
                                " s"));
}

void GuildNetworkSubSystem::OnConnected(std::uint64_t op) {
  // The step waited in the queue, and a newer address may have closed this connection meanwhile.
  if (op != op_) return;
  SendLogin(op, false);
}

// Sends the guild login for both a first login and a relogin; the flag decides just what is
// published on success. Time and digest are passed on as they came with the address, nothing is
// computed here.
void GuildNetworkSubSystem::SendLogin(std::uint64_t op, bool relogin) {
  const auto address = Zozad::Get().GuildServer.Value();
  const auto& cache = VavoviClientGlobal::DataCache();
  auto request = std::make_shared<GuildProtocol::GuildLogin>();
  request->PlayerId = cache && cache->Data() ? cache->Data()->Id : 0;
  request->GuildId = GuildId();
  if (address) {
    request->Time = address->ServerTime;
    request->MD5 = address->GuildMD5;
  }
  const std::weak_ptr<GuildNetworkSubSystem> weak = std::static_pointer_cast<GuildNetworkSubSystem>(shared_from_this());
  _guildSender->SendGuildLogin(request, kMethod, GuildProtocol::GuildProtocolSender::RequestChannel)
      ->OnResult(Vessa::Callback<void(const std::shared_ptr<GuildProtocol::GuildLoginResult>&)>(
          [weak, op, relogin](const std::shared_ptr<GuildProtocol::GuildLoginResult>& result) {
            const auto self = weak.lock();
            if (!self || self->op_ != op) return;
            auto& z = Zozad::Get();
            // From here on a lost connection is restored by the client itself, followed by
            // Relogin, instead of by a complete new login.
            self->_guildClient->SetTryReconnect(true);
            self->loginRetry_.Reset();
            // The list is replaced before GuildMessageRefreshed is raised, so listeners read the
            // new one. An answer without a body still counts as a login, with no messages.
            if (result) self->_msg.Reset(*result);
            else self->_msg.Clear();
            // The first login has already set the flags and raised GuildLoggedIn, so a relogin
            // refreshes the messages and leaves the rest.
            if (relogin) {
              z.GuildMessageRefreshed.Invoke();
              Debug("Relogin to guild server.");
              return;
            }
            // The flag is published before the event, so a listener of GuildLoggedIn already finds
            // IsInGuildServer true.
            self->_guildLoggedIn = true;
            z.IsInGuildServer.SetValue(true);
            z.GuildLoggedIn.Invoke();
            z.GuildMessageRefreshed.Invoke();
            Debug("Guild server logged in.");
          }))
      .OnError(Vessa::Networking::ErrorHandler([weak, op](const std::shared_ptr<ErrorResult>& error) {
        const auto self = weak.lock();
        // A login whose connection a newer address has closed is no refusal.
        if (!self || self->op_ != op) return;
        Vessa::Logs::LogError(Boxed(Client::StatusCodeHelper::GetFailureLogLine("Guild login failed", error)));
        // Bumped before closing, so another callback of this attempt that the closing sets off is
        // ignored. If attempt 4 is refused, op_ becomes 5 and whatever still carries 4 returns at
        // its check; the failure is thus counted once.
        ++self->op_;
        self->_guildClient->SetTryReconnect(false);
        self->_guildClient->Close(NullableString("reconnect"));
        self->_guildLoggedIn = false;
        self->LoginFailed();
      }));
}

// Runs on the main thread after the client has restored the connection by itself. Without player
// data or a guild id there is nothing to log in with, and no request is sent.
void GuildNetworkSubSystem::Relogin() {
  const auto& cache = VavoviClientGlobal::DataCache();
  if (!cache || !cache->Data()) return;
  Debug("Guild server reconnected, try relogin...");
  if (!Zozad::Get().GuildServer.Value()) {
    Zozad::Get().IsInGuildServer.SetValue(false);
    return;
  }
  if (GuildId().empty()) return;
  // Takes a new number, so an answer to the login sent over the lost connection can no longer be
  // mistaken for this one.
  SendLogin(++op_, true);
}

// At most one thing happens per second, in this order: a login that waited for the guild record, a
// retry that is due, or the health check. The check also runs while disconnected once a login has
// succeeded, because it is what drives reconnection; before that, an open connection is required.
void GuildNetworkSubSystem::TransportStep() {
  if (waitingForGuild_ && !GuildId().empty()) {
    DoGuildServerLogin();
    return;
  }
  // Only a logged-in game has a guild to go back to; the next game login
  // publishes the address again, which starts afresh.
  if (retryArmed_ && loginRetry_.Due(DeviceNow()) && Zozad::Get().IsInGameServer.Value()) {
    // Disarmed before the attempt; if that fails too, LoginFailed arms it again with a new time.
    retryArmed_ = false;
    DoGuildServerLogin();
    return;
  }
  // The health check runs the client's Update (its reconnection step while
  // reconnecting is on) and fails a request that waited too long.
  if (_guildLoggedIn || _guildClient->IsConnected()) _guildClient->HealthCheck();
}

// Counts connected seconds only: a lost connection holds the count where it is. With a
// HeartbeatTicks of 10, nine ticks raise the count to 9 and the tenth sends and starts again from
// 0.
void GuildNetworkSubSystem::HeartbeatStep() {
  if (!_guildClient->IsConnected()) return;
  if (++_heartbeatWait < HeartbeatTicks) return;
  _heartbeatWait = 0;
  auto request = std::make_shared<GuildProtocol::GuildHeartBeat>();
  // The latency reported is the one published in Zozad, not one read from _guildClient.
  request->Latency = Zozad::Get().Latency.Value();
  // The answer and any error are not read.
  _guildSender->SendGuildHeartBeat(request, kMethod, GuildProtocol::GuildProtocolSender::HeartBeatChannel);
}

// Asks over the game connection, not the guild one: the guild server just gives the signal, and
// the supplies come with the game server's answer. Without a game sender the signal is dropped.
void GuildNetworkSubSystem::ReceiveCardSupply() {
  const auto& sender = VavoviClientGlobal::Sender();
  if (!sender) return;
  sender->SendGuildReceiveCardSupply(std::make_shared<Protocol::GuildReceiveCardSupply>(), kMethod, 1)
      ->OnResult(Vessa::Callback<void(const std::shared_ptr<Protocol::GuildReceiveCardSupplyResult>&)>(
          [](const std::shared_ptr<Protocol::GuildReceiveCardSupplyResult>& result) {
            if (!result) return;
            // The queued action holds its own copy of the list, as the result may be gone by the
            // time it runs.
            const auto items = result->Items;
            Vessa::QueuedAction::Do(Vessa::Callback<void()>([items] {
              // Raises one event per item, in the order of the answer; an empty list raises none.
              for (const auto& item : items) Zozad::Get().ReceiveCardSupply.Invoke(item);
            }));
          }))
      .OnError(Vessa::Networking::ErrorHandler(
          [](const std::shared_ptr<ErrorResult>& error) {
            if (error) Vessa::LogError(*error);
          }));
}

}  // namespace Vavovi
