/*
 * Keeps the game server connection: builds one long-lived TCP client, logs a player in over it,
 * logs in again after a reconnect and sends heartbeats. Attach wires the client's events and the
 * game-wide Zozad signals to these methods, so nothing here reacts before it has run. A login goes
 * through connect, request and result check, and then publishes its outcome through Zozad
 * properties and events. Callbacks that carry a login forward hold the object weakly and compare a
 * captured number with op_, which goes up when a login or relogin starts or Close runs, so late
 * answers to an abandoned attempt are dropped.
 */
#include "client/app/game_network_sub_system.h"

#include <string>
#include <string_view>
#include <utility>

#include "client/app/client_settings.h"
#include "client/app/network_settings.h"
#include "client/app/op_settings.h"
#include "client/app/zozad.h"
#include "client/texts/status_code_helper.h"
#include "client/viewobjects/login_vos.h"
#include "framework/engine/development_settings.h"
#include "framework/engine/localization_manager.h"
#include "framework/foundation/action_queue.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/logs.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/net/crypto_keys.h"
#include "framework/types/object_type.h"
#include "framework/foundation/environment.h"
#include "framework/net/future.h"
#include "framework/net/tcp_network_client.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/social_config.h"
#include "model/player/game_data.h"
#include "platform/engine/application.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/login/login_results.h"
#include "protocol/messages/guild_messages.h"
#include "protocol/messages/login_messages.h"

VESSA_DEFINE_ABSTRACT_TYPE(Vavovi::GameNetworkSubSystem, "Vavovi.GameNetworkSubSystem",
                           &Vessa::Rez::RezModule::StaticType())

namespace Vavovi {

namespace {

using Vessa::Boxed;
using Vessa::ErrorResult;
using Vessa::NullableString;
using Vessa::Networking::NetworkClient;
constexpr auto kMethod = Vessa::Networking::NetworkDeliveryMethods::Default;
// The scene both a failed relogin and a forced one fall back to, where the player starts over.
constexpr std::string_view kBeginScene = "GameBegin";

// A null error gives a null name, so the failure events can be raised even when no error object
// came with the failure.
NullableString StatusName(const std::shared_ptr<ErrorResult>& error) {
  return error ? error->StatusCode : NullableString();
}
// The event is raised from the action queue and not inside the caller, so its listeners run after
// the failing method has moved on.
void QueueNetworkError() {
  Vessa::QueuedAction::Do(Vessa::Callback<void()>([] { Zozad::Get().OnNetworkError.Invoke(); }));
}
std::shared_ptr<ClientModel::GuildServerVo> GuildServer(Vessa::DateTime time, const NullableString& ip,
                                                        std::int32_t port, const NullableString& md5) {
  auto vo = std::make_shared<ClientModel::GuildServerVo>();
  vo->ServerTime = time;
  vo->GuildIp = ip;
  vo->GuildPort = port;
  vo->GuildMD5 = md5;
  return vo;
}
// Null and empty count alike as "no address"; callers use this to decide whether a guild server
// was named at all.
bool Present(const NullableString& s) { return s && !s->empty(); }

}  // namespace

// Returns null, meaning no cipher, only when both settings are absent. Setting just one of them is
// an error: a 32-character key without an IV leaves iv at size 0, fails the length check and
// throws instead of quietly running unencrypted.
std::shared_ptr<const Vessa::Networking::AesKey> GameNetworkSubSystem::SettingsKey() {
  const auto& settings = CurrentClientSettings();
  if (!settings.AesKey && !settings.AesIv) return nullptr;
  const std::string key = settings.AesKey.value_or(std::string());
  const std::string iv = settings.AesIv.value_or(std::string());
  if (key.size() != 32 || iv.size() != 16)
    throw Vessa::ArgumentException("The cipher needs a key of 32 and an IV of 16 ASCII characters.", "AesKey");
  return std::make_shared<const Vessa::Networking::AesKey>(key, iv);
}

GameNetworkSubSystem::GameNetworkSubSystem() : GameNetworkSubSystem(SettingsKey()) {}

// Accepts a null key but checks the lengths of a given one again, since a caller can pass a key
// that never went through SettingsKey. No handlers are registered here, because shared_from_this
// cannot be used until a shared_ptr owns the object; that is left to Attach.
GameNetworkSubSystem::GameNetworkSubSystem(std::shared_ptr<const Vessa::Networking::AesKey> key) {
  if (key && (key->KeyPart().size() != 32 || key->IvPart().size() != 16))
    throw Vessa::ArgumentException("The cipher needs a key of 32 and an IV of 16 ASCII characters.", "key");
  _gameClient = std::make_shared<Vessa::Networking::LongTermTcpNetworkClient>(Vessa::PacketFormats::Bson, true,
                                                                             std::move(key), true, true);
  _gameClient->SetName(NullableString("GameClient"));
  _gameClient->SetTryReconnect(true);
  _gameClient->SetReconnectTimeSpan(ReconnectInterval);
  VavoviClientGlobal::InitializeClient(_gameClient);
}

// The client subscriptions are disposed before the connection is closed, so the handlers from
// Attach are gone by the time of the final close.
GameNetworkSubSystem::~GameNetworkSubSystem() {
  for (const auto& e : events_) e->Dispose();
  if (_gameClient) _gameClient->Close(NullableString("bye"));
}

// Must be called on an object owned by a shared_ptr, or shared_from_this throws. The handlers
// capture a weak pointer because the object itself holds the subscriptions; a strong one would
// form a cycle and keep it alive forever.
void GameNetworkSubSystem::Attach() {
  const std::weak_ptr<GameNetworkSubSystem> weak = std::static_pointer_cast<GameNetworkSubSystem>(shared_from_this());
  using Client = NetworkClient;
  using Args = Vessa::Networking::ChannelPackageEventArgs;
  // The client's events are subscribed once and kept until the destructor, so a repeated Attach
  // does not double them. The listeners further down are added to Listeners() on every call.
  if (events_.empty()) {
    events_.push_back(_gameClient->Closed.Add(Vessa::Callback<void(Client&)>([](Client&) {})));
    // Channel 1 is the one the login and relogin requests use. Traffic on it in either direction
    // lifts the loading lock; other channels leave the lock alone. The change is queued so that it
    // does not happen inside the network event.
    auto lock = [](Client&, const Args& args) {
      if (args.Channel != 1) return;
      Vessa::QueuedAction::Do(Vessa::Callback<void()>([] { Zozad::Get().LoadingScreenLock.SetValue(false); }));
    };
    events_.push_back(_gameClient->ChannelSending.Add(Vessa::Callback<void(Client&, const Args&)>(lock)));
    events_.push_back(_gameClient->ChannelReceived.Add(Vessa::Callback<void(Client&, const Args&)>(lock)));
    events_.push_back(_gameClient->Reconnected.Add(Vessa::Callback<void(Client&)>([weak](Client&) {
      if (const auto self = weak.lock()) self->Relogin();
    })));
    events_.push_back(_gameClient->Connected.Add(Vessa::Callback<void(Client&)>(
        [](Client&) { Vessa::Logs::LogDebug(Boxed(std::string("game server connected."))); })));
  }
  auto& z = Zozad::Get();
  auto& l = Listeners();
  l += z.ForceReboot.AddActionListener(Vessa::Callback<void()>([weak] {
    if (const auto self = weak.lock()) self->ForceRelogin();
  }));
  l += z.GameLogin.AddActionListener(Vessa::Callback<void()>([weak] {
    if (const auto self = weak.lock()) self->DoGameServerLogin();
  }));
  l += z.GameDebugLogin.AddActionListener(Vessa::Callback<void(const std::int32_t&)>([weak](const std::int32_t& id) {
    if (const auto self = weak.lock()) self->DoDebugGameLogin(id);
  }));
  l += z.SecondAction.AddActionListener(Vessa::Callback<void()>([weak] {
    if (const auto self = weak.lock()) self->TransportStep();
  }));
  // Computed on demand; reads 0 once the object is gone. HeartbeatStep sends this same value to
  // the server.
  l += z.Latency.SetComputed(Vessa::Callback<float()>([weak]() -> float {
    const auto self = weak.lock();
    return self && self->_gameClient ? self->_gameClient->AverageLatency() : 0.0f;
  }));
  const auto& sender = VavoviClientGlobal::Sender();
  l += sender->GuildLocationResultNotify.Add(
      Vessa::Callback<void(const std::shared_ptr<Protocol::GuildLocationResult>&)>(
          [](const std::shared_ptr<Protocol::GuildLocationResult>& r) {
            // A notice without an address is ignored and keeps the current guild server. Only the
            // exit notice below sets it to null.
            if (r && Present(r->GuildIP))
              Zozad::Get().GuildServer.SetValue(GuildServer(r->ServerTime, r->GuildIP, r->GuildPort, r->GuildMD5));
          }));
  l += sender->ExitGuildResultNotify.Add(Vessa::Callback<void(const std::shared_ptr<Protocol::ExitGuildResult>&)>(
      [](const std::shared_ptr<Protocol::ExitGuildResult>&) { Zozad::Get().GuildServer.SetValue(nullptr); }));
  l += z.SecondAction.AddActionListener(Vessa::Callback<void()>([weak] {
    if (const auto self = weak.lock()) self->HeartbeatStep();
  }));
}

void GameNetworkSubSystem::Close() {
  // Raised before closing, so that callbacks set off by the close already see a stale number and
  // do not report a failed login.
  ++op_;
  if (_gameClient) _gameClient->Close(NullableString("bye"));
}

// Connects first and sends the login request only once connected. Success ends in OnLoginResult, a
// failed connect in OnConnectFailed and a failed request in OnLoginFailed.
void GameNetworkSubSystem::DoGameServerLogin() {
  auto& z = Zozad::Get();
  const auto config = z.TargetGameServerConfig.Value();
  // Without a target server the attempt ends before op_ is touched, so an earlier attempt still
  // under way stays valid.
  if (!config) {
    QueueNetworkError();
    z.IsInGameServer.SetValue(false);
    return;
  }
  Vessa::Logs::LogDebug(Boxed(std::string("GameNetworkSubSystem.DoGameServerLogin")));
  auto request = std::make_shared<Protocol::GameLogin>();
  request->PlayerId = config->PlayerId;
  request->ClientVersion = std::string(OpSettings::Version);
  request->Time = config->Time;
  request->MD5 = config->MD5;
  // Automatic reconnecting is off during the first connect, so a failure reaches the error handler
  // instead of starting retries. It is switched back on after the connect succeeds and stays off
  // if it fails.
  _gameClient->SetTryReconnect(false);
  // Marks this attempt. If it gets 5 and a second login then takes 6, the first one's callbacks
  // compare 5 with 6 and return without touching any state.
  const std::uint64_t op = ++op_;
  const std::weak_ptr<GameNetworkSubSystem> weak = std::static_pointer_cast<GameNetworkSubSystem>(shared_from_this());
  std::shared_ptr<Vessa::Networking::IFuture<>> connect;
  // Connect can also fail by throwing, in which case there is no future to attach handlers to. The
  // exception becomes a ClientError and takes the same path as an asynchronous failure.
  try {
    connect = _gameClient->Connect(config->GameSeverIP.value_or(std::string()), config->GameServerPort);
  } catch (...) {
    OnConnectFailed(op, Vessa::Networking::MakeErrorResult(Vessa::StatusCodes::ClientError));
    return;
  }
  connect
      ->OnResult(Vessa::Networking::ResultHandler([weak, op, request](const Boxed&) {
        const auto self = weak.lock();
        if (!self || self->op_ != op) return;
        self->_gameClient->SetTryReconnect(true);
        Vessa::QueuedAction::Do(Vessa::Callback<void()>([weak, op, request] {
          const auto self = weak.lock();
          // Checked a second time because a Close or a newer login may have come in between the
          // connect and the moment the queue runs this action.
          if (!self || self->op_ != op) return;
          VavoviClientGlobal::Sender()
              ->SendGameLogin(request, kMethod, 1)
              ->OnResult(Vessa::Callback<void(const std::shared_ptr<Protocol::GameLoginResult>&)>(
                  [weak, op](const std::shared_ptr<Protocol::GameLoginResult>& result) {
                    if (const auto self = weak.lock()) self->OnLoginResult(op, result, false);
                  }))
              .OnError(Vessa::Networking::ErrorHandler([weak, op](const std::shared_ptr<ErrorResult>& error) {
                if (const auto self = weak.lock()) self->OnLoginFailed(op, error);
              }));
        }));
      }))
      .OnError(Vessa::Networking::ErrorHandler([weak, op](const std::shared_ptr<ErrorResult>& error) {
        Vessa::QueuedAction::Do(Vessa::Callback<void()>([weak, op, error] {
          if (const auto self = weak.lock()) self->OnConnectFailed(op, error);
        }));
      }));
}

// Besides the login failure this raises OnNetworkError, which OnLoginFailed does not.
// IsInGameServer is cleared first, so listeners of OnLoginGameFailed already see the player as out
// of the server.
void GameNetworkSubSystem::OnConnectFailed(std::uint64_t op, const std::shared_ptr<ErrorResult>& error) {
  if (op != op_) return;
  auto& z = Zozad::Get();
  Vessa::Logs::LogError(Boxed(Client::StatusCodeHelper::GetFailureLogLine("Game server connection failed", error)));
  QueueNetworkError();
  z.IsInGameServer.SetValue(false);
  z.OnLoginGameFailed.Invoke(StatusName(error));
}

// Also used by OnLoginResult when an answer arrives but its save cannot be used, so a request that
// succeeded on the wire can still end here.
void GameNetworkSubSystem::OnLoginFailed(std::uint64_t op, const std::shared_ptr<ErrorResult>& error) {
  if (op != op_) return;
  auto& z = Zozad::Get();
  Vessa::Logs::LogError(Boxed(Client::StatusCodeHelper::GetFailureLogLine("Game login failed", error)));
  z.IsInGameServer.SetValue(false);
  z.OnLoginGameFailed.Invoke(StatusName(error));
}

// Shared by the normal and the debug login; the flag decides how failure is reported and which
// events go out before the common steps.
void GameNetworkSubSystem::OnLoginResult(std::uint64_t op, const std::shared_ptr<Protocol::GameLoginResult>& result,
                                         bool debug) {
  if (op != op_) return;
  // The updater stores the answer's save; when it could not (no save, or a
  // save it refused), an earlier account's data may still be cached, and
  // going on would show that player.
  const auto& cache = VavoviClientGlobal::DataCache();
  // This compares object identity, not content: the cache has to hold the very save object of this
  // answer. It therefore relies on the updater having run before this callback and on it storing
  // the object, not a copy.
  if (!result || !result->Data || !cache || cache->Data() != result->Data) {
    // A debug login only logs the problem; it raises no failure event and leaves IsInGameServer as
    // it was.
    if (debug) {
      Vessa::Logs::LogError(
          Boxed("Debug game login: " + Client::StatusCodeHelper::GetLogText(NullableString("DataNotFound"))));
      return;
    }
    OnLoginFailed(op, Vessa::Networking::MakeErrorResult(Vessa::StatusCodes::DataNotFound));
    return;
  }
  auto& z = Zozad::Get();
  if (debug) {
    Vessa::Logs::LogDebug(Boxed(std::string("Debug logged in to game sever.")));
    z.UpdateControllerFromMainLine.Invoke();
    z.PerformGuiDisplay.Invoke();
    z.OpenDoorEnterMainUI.Invoke();
  } else {
    Vessa::Logs::LogDebug(Boxed(std::string("Logged in to game server.")));
    z.PerfectProtect.SetValue(result->PerfectProtects);
  }
  // Protection and card supplies are set before HandleGameLoggedIn announces the login, so its
  // listeners find them in place. The guild server follows afterwards, so a GameLoggedIn listener
  // cannot count on it yet.
  InitProtect(result->Data->BattleProtectEndTime);
  InitCardSupplies(result->CardSupplies);
  HandleGameLoggedIn();
  if (Present(result->GuildIP))
    z.GuildServer.SetValue(GuildServer(result->ServerTime, result->GuildIP, result->GuildPort, result->GuildMD5));
}

// Prefers the server clock and falls back to the device's UTC time when there is none. The end
// itself is outside the protection: with an end of 12:00 the result is true at 11:59 and false at
// 12:00. It is worked out once per login and does not change here when the time runs out.
void GameNetworkSubSystem::InitProtect(Vessa::DateTime protectEnd) {
  const auto& cache = VavoviClientGlobal::DataCache();
  const auto& clock = cache ? cache->ServerTime() : nullptr;
  const Vessa::DateTime now = clock ? clock->RemoteNow() : Vessa::Environment::CurrentDevice().UtcNow();
  Zozad::Get().IsInProtectTime.SetValue(protectEnd > now);
}

// An empty list leaves the previous value standing instead of clearing it.
void GameNetworkSubSystem::InitCardSupplies(const std::vector<std::shared_ptr<Model::CardSupplyNotifyItem>>& items) {
  if (!items.empty()) Zozad::Get().CardSupplies.SetValue(items);
}

void GameNetworkSubSystem::HandleGameLoggedIn() {
  auto& z = Zozad::Get();
  const auto& cache = VavoviClientGlobal::DataCache();
  // This assignment is queued, so the property takes the new save when the action queue runs, not
  // on this line.
  z.GameData.SetValueQueued(cache ? cache->Data() : nullptr);
  z.MainPageTodoCount.Update();
  z.CardPageTodoCount.Update();
  z.LevelPageTodoCount.Update();
  z.SeasonPageTodoCount.Update();
  z.ShopPageTodoCount.Update();
  // Opens the gate in TransportStep. No method here sets it back, so the client goes on being
  // updated after a dropped connection too.
  _gameLoggedIn = true;
  // Used as it stands when no world is running to ask for the device language.
  std::string language = "English";
  if (Engine::World* world = Engine::World::Current()) language = world->Application().Device.SystemLanguage;
  const auto code = Vessa::Extensions::Tessel::LocalizationManager::GetLanguageCode(language);
  // The order has to match the numeric values of the language codes. Index 2 gives "en_us"; an
  // index past the end, say 7, is logged as "7" instead of reading outside the array.
  static constexpr const char* kCodes[] = {"zh_cn", "zh_tw", "en_us", "en_uk", "jp"};
  const auto index = static_cast<std::size_t>(code);
  const std::string codeText = index < std::size(kCodes) ? kCodes[index] : std::to_string(index);
  const auto social = Model::SocialConfig::Default();
  // The language code is cast from one enum to another, so both must use the same numbers. The
  // result goes only into the log line below.
  const std::string ads =
      social ? Vessa::ObjectType::EnumToString(
                   Vessa::TypeOf<Model::AdsPlatforms>(),
                   static_cast<std::int64_t>(social->GetAdsPlatform(static_cast<Model::LanguageCodes>(code))))
             : std::string();
  Vessa::Logs::LogInfo(Boxed("Game logged in. System language code : " + codeText + " Ads platform : " + ads));
  // Set before the two events, so their listeners already see the player as being in the game
  // server.
  z.IsInGameServer.SetValue(true);
  z.GameLoggedIn.Invoke();
  z.DoControllerEvent.Invoke(NullableString("Vavovi.Functions.OnPlayerLogin"));
}

// Runs after the client has reconnected by itself. Without a cached save there is no player to
// restore, so a reconnect before any login does nothing. Only the player id is sent; the cached
// data stays in use.
void GameNetworkSubSystem::Relogin() {
  const auto& cache = VavoviClientGlobal::DataCache();
  if (!cache || !cache->Data()) return;
  Vessa::Logs::LogDebug(Boxed(std::string("game server reconnected, try relogin...")));
  auto request = std::make_shared<Protocol::ReLogin>();
  request->PlayerId = cache->Data()->Id;
  const std::uint64_t op = ++op_;
  const std::weak_ptr<GameNetworkSubSystem> weak = std::static_pointer_cast<GameNetworkSubSystem>(shared_from_this());
  VavoviClientGlobal::Sender()
      ->SendReLogin(request, kMethod, 1)
      ->OnResult(Vessa::Callback<void(const std::shared_ptr<Protocol::ReLoginResult>&)>(
          [weak, op](const std::shared_ptr<Protocol::ReLoginResult>&) {
            const auto self = weak.lock();
            if (!self || self->op_ != op) return;
            self->_gameClient->SetTryReconnect(true);
            Zozad::Get().PerformGuiDisplay.Invoke();
            Vessa::Logs::LogDebug(Boxed(std::string("Relogin to game server.")));
          }))
      .OnError(Vessa::Networking::ErrorHandler([weak, op](const std::shared_ptr<ErrorResult>& error) {
        const auto self = weak.lock();
        // After a forced relogin the closed connection fails the request;
        // that is no refused relogin.
        if (!self || self->op_ != op) return;
        Vessa::Logs::LogError(Boxed(Client::StatusCodeHelper::GetFailureLogLine("Game relogin failed", error)));
        // Reconnecting goes off before the close, so the client does not come back by itself, and
        // op_ goes up so that callbacks set off by the close are ignored. The next successful
        // connect in DoGameServerLogin turns reconnecting on again.
        self->_gameClient->SetTryReconnect(false);
        ++self->op_;
        self->_gameClient->Close(NullableString("reconnect"));
        Zozad::Get().LoadScene.Invoke(NullableString(std::string(kBeginScene)));
      }));
}

// Sends no request itself: it drops the connection and returns to the begin scene, where a new
// login has to start. Raising op_ first makes a login or relogin still in flight stale, so its
// failure is not reported.
void GameNetworkSubSystem::ForceRelogin() {
  ++op_;
  _gameClient->SetTryReconnect(false);
  _gameClient->Close(NullableString("relogin"));
  Zozad::Get().LoadScene.Invoke(NullableString(std::string(kBeginScene)));
  Zozad::Get().NoticeDisplayIndex.SetValue(0);
}

// Does nothing until a login has completed once.
void GameNetworkSubSystem::TransportStep() {
  if (_gameLoggedIn) _gameClient->Update();
}

// Runs on each SecondAction and sends on every HeartbeatTicks-th call made while connected. If
// that were 5, calls one to four would return and the fifth would send and reset the count. Calls
// without a connection are not counted, so a count of 3 survives a drop and continues at 4.
void GameNetworkSubSystem::HeartbeatStep() {
  if (!_gameClient->IsConnected()) return;
  if (++_heartbeatWait < HeartbeatTicks) return;
  _heartbeatWait = 0;
  auto request = std::make_shared<Protocol::HeartBeat>();
  request->Latency = Zozad::Get().Latency.Value();
  VavoviClientGlobal::Sender()
      ->SendHeartBeat(request, kMethod, HeartBeatChannel)
      ->OnResult(Vessa::Callback<void(const std::shared_ptr<Protocol::HeartBeatResult>&)>(
          [](const std::shared_ptr<Protocol::HeartBeatResult>& result) {
            const auto& cache = VavoviClientGlobal::DataCache();
            // Each answer corrects the server clock that InitProtect reads. There is no error
            // handler, so a failed heartbeat just means no correction this time.
            if (result && cache && cache->ServerTime()) cache->ServerTime()->UpdateRemoteNow(result->ServerTime);
          }));
}

// Logs in by player id alone. It needs both the compile-time switch and the development build
// flag; if either is missing, control falls through to the warning at the end.
void GameNetworkSubSystem::DoDebugGameLogin(std::int32_t playerId) {
#if defined(DUDOD_DEBUG_REQUESTS)
  if (Vessa::Extensions::Tessel::DevelopmentSettings::IsDevelopmentBuild.load()) {
    const auto endPoint = NetworkSettings::SelectedGameEndPoint();
    const std::uint64_t op = ++op_;
    const std::weak_ptr<GameNetworkSubSystem> weak =
        std::static_pointer_cast<GameNetworkSubSystem>(shared_from_this());
    // Serves both a throwing Connect and a failed future. It is queued in either case, and
    // OnConnectFailed then drops it if op is out of date.
    auto fail = [weak, op](const std::shared_ptr<ErrorResult>& error) {
      Vessa::QueuedAction::Do(Vessa::Callback<void()>([weak, op, error] {
        if (const auto self = weak.lock()) self->OnConnectFailed(op, error);
      }));
    };
    std::shared_ptr<Vessa::Networking::IFuture<>> connect;
    try {
      connect = _gameClient->Connect(endPoint->IP.value_or(std::string()), endPoint->Port);
    } catch (...) {
      fail(Vessa::Networking::MakeErrorResult(Vessa::StatusCodes::ClientError));
      return;
    }
    connect
        ->OnResult(Vessa::Networking::ResultHandler([weak, op, playerId](const Boxed&) {
          const auto self = weak.lock();
          if (!self || self->op_ != op) return;
          auto request = std::make_shared<Protocol::DebugLogin>();
          request->PlayerId = playerId;
          request->ClientVersion = std::string(OpSettings::Version);
          VavoviClientGlobal::Sender()
              ->SendDebugLogin(request, kMethod, 1)
              ->OnResult(Vessa::Callback<void(const std::shared_ptr<Protocol::GameLoginResult>&)>(
                  [weak, op](const std::shared_ptr<Protocol::GameLoginResult>& result) {
                    if (const auto self = weak.lock()) self->OnLoginResult(op, result, true);
                  }))
              .OnError(Vessa::Networking::ErrorHandler([](const std::shared_ptr<ErrorResult>& error) {
                Vessa::Logs::LogError(Boxed(Client::StatusCodeHelper::GetFailureLogLine("Debug game login failed", error)));
              }));
        }))
        .OnError(Vessa::Networking::ErrorHandler(fail));
    return;
  }
#endif
  (void)playerId;
  Vessa::Logs::LogWarning(
      Boxed(std::string("The development login by a bare player id is refused: this is not a development build.")));
}

}  // namespace Vavovi
