/*
 * Carries login, reconnection, heartbeat and push packets into the client's shared data cache.
 * Each Apply unpacks one packet and hands its content to the cache that VavoviClientGlobal holds;
 * the kick alone acts on the network client instead. Both kinds of login create a new server
 * clock, while heartbeats and time pushes only move the clock already there, so those two need a
 * login to have come first. LoginUpdaters() gathers the updaters into the list that is registered.
 */
#include "protocol/core/login_updaters.h"

#include <string>

#include "framework/foundation/boxed.h"
#include "framework/foundation/logs.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/net/network_client.h"
#include "model/cache/cache_text.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/ads_config.h"
#include "model/config/social_config.h"
#include "model/config/shop_config.h"
#include "protocol/core/internal/res_version.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/login_messages.h"
#include "protocol/messages/player_name_messages.h"
#include "protocol/messages/task_messages.h"

namespace Vavovi::Protocol {

namespace {

// Appends the ending itself: "HeartBeatResult before login" is logged as "HeartBeatResult before
// login: ignored". The tests compare the whole line, so a change of wording here must be made
// there too.
void LogIgnored(const std::string& what) { Vessa::Logs::LogWarning(Vessa::Boxed(what + ": ignored")); }

// The server clock to re-anchor; null (logged) before the first login.
Vessa::RemoteDateTime* ClockToReanchor(Storage::ClientGameDataCache& cache, const char* push) {
  const auto& clock = cache.ServerTime();
  if (!clock) LogIgnored(std::string(push) + " before login");
  // A borrowed pointer: the cache owns the clock and a later login puts another in its place, so
  // callers use it at once and don't store it.
  return clock.get();
}

// A null record means the answer carried none, and the configuration in force stays. Otherwise the
// record itself becomes the default of its type.
template <class Config>
void ReplaceDefault(const std::shared_ptr<Config>& record) {
  if (record) Config::SetDefault(record);
}

}  // namespace

void GameLoginResultUpdater::Apply(Vessa::Networking::NetworkClient&, const std::shared_ptr<GameLoginResult>& result) {
  if (!VavoviClientGlobal::IsInitialized()) {
    LogIgnored("GameLoginResult before the client globals are initialised");
    return;
  }
  auto& cache = *VavoviClientGlobal::DataCache();
  // A missing save is refused here (argument-null), before anything changes.
  cache.SetData(result->Data);
  cache.PlayerPubId = result->PubId;
  // A new object, not a moved one: whoever still holds the clock of an earlier login keeps it with
  // its old anchor.
  cache.SetServerTime(std::make_shared<Vessa::RemoteDateTime>(result->ServerTime));
  // Lists are never absent once read: an empty list is the server's word
  // that there is none, so a new login leaves nothing of an earlier one.
  cache.RebuildBattleNotifyItems(&result->BattleNotifyItems);
  cache.RebuildLevelCache(&result->MainLevels);
  cache.RebuildResourceIslands(&result->ResourceIslands);
  cache.NoticeMessage = result->Notice;
  // Null keeps the version already known, while any text replaces it, the empty one too.
  Internal::KeepResVersion(cache, result->GameResVersion);
  // Listeners to the guild event run inside this call. They see the cache filled by the steps
  // above but still the old configurations, so moving this line changes what they read.
  cache.UpdateGuild(result->Guild);
  ReplaceDefault(result->Social);
  ReplaceDefault(result->Shop);
  ReplaceDefault(result->Ads);
  ReplaceDefault(result->TouTiao);
  ReplaceDefault(result->IronSource);
}

// The public id, notice, guild, resource version and configurations are left as the game login set
// them.
void ReLoginResultUpdater::Apply(Vessa::Networking::NetworkClient&, const std::shared_ptr<ReLoginResult>& result) {
  auto& cache = *VavoviClientGlobal::DataCache();
  cache.SetData(result->Data);
  cache.SetServerTime(std::make_shared<Vessa::RemoteDateTime>(result->ServerTime));
  // The same player again: an empty list (which is how an absent one reads)
  // keeps the notifications the cache holds.
  if (!result->BattleNotifyItems.empty()) cache.RebuildBattleNotifyItems(&result->BattleNotifyItems);
}

void HeartBeatResultUpdater::Apply(Vessa::Networking::NetworkClient&, const std::shared_ptr<HeartBeatResult>& result) {
  if (!VavoviClientGlobal::IsInitialized()) return;
  auto& cache = *VavoviClientGlobal::DataCache();
  auto* clock = ClockToReanchor(cache, "HeartBeatResult");
  // Leaving here skips the resource version as well, so a beat that arrives before a login stores
  // nothing at all.
  if (!clock) return;
  clock->UpdateRemoteNow(result->ServerTime);
  Internal::KeepResVersion(cache, result->GameResVersion);
}

void KickedNotifyUpdater::Apply(Vessa::Networking::NetworkClient& client, const std::shared_ptr<KickedNotify>& push) {
  Vessa::Logs::LogWarning(Vessa::Boxed("Kicked by server : " + Storage::Internal::EnumName(push->Reason)));
  // The server closes the connection next; the client must not come back.
  client.SetTryReconnect(false);
}

void PlayerNameUpdateNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                          const std::shared_ptr<PlayerNameUpdateNotify>& push) {
  VavoviClientGlobal::DataCache()->UpdatePlayerName(push);
}

void ServerTimeUpdateNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                          const std::shared_ptr<ServerTimeUpdateNotify>& push) {
  auto& cache = *VavoviClientGlobal::DataCache();
  auto* clock = ClockToReanchor(cache, "ServerTimeUpdateNotify");
  if (!clock) return;
  clock->UpdateRemoteNow(push->Time);
  // Comes after the clock has moved, so that listeners to the path read the new time. Without a
  // model tree only the clock changes.
  if (const auto& tree = cache.ModelTree()) tree->UpdateData(Storage::GameDataCache::Rez_ServerTimePath());
}

void GameHeadlineMessageNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                             const std::shared_ptr<GameHeadlineMessageNotify>& push) {
  VavoviClientGlobal::DataCache()->UpdateGameHeadlineMessage(push);
}

void PlayerBriefUpdateNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                           const std::shared_ptr<PlayerBriefUpdateNotify>& push) {
  VavoviClientGlobal::DataCache()->UpdatePlayerBrief(push);
}

void MailStateNotifyUpdater::Apply(Vessa::Networking::NetworkClient&, const std::shared_ptr<MailStateNotify>& push) {
  VavoviClientGlobal::DataCache()->UpdateMailState(push->Index, push->MailChecked, push->RewardClaimed);
}

// The order is the registration order and matches the declarations in the header. The two empty
// updaters, for SetPlayerNameResult and ServerHeadUpMessageNotify, keep their places in it.
UpdaterList LoginUpdaters() {
  return MakeUpdaters<GameLoginResultUpdater, ReLoginResultUpdater, HeartBeatResultUpdater,
                      SetPlayerNameResultUpdater, KickedNotifyUpdater, PlayerNameUpdateNotifyUpdater,
                      ServerTimeUpdateNotifyUpdater, GameHeadlineMessageNotifyUpdater, PlayerBriefUpdateNotifyUpdater,
                      ServerHeadUpMessageNotifyUpdater, MailStateNotifyUpdater>();
}

}  // namespace Vavovi::Protocol
