/*
 * Keeps the client's replay list and its cache of other players' profiles, and answers questions
 * timed by the server clock. Both replay entry points end in AppendReplays, which needs the clock
 * set at login, as do the two time queries. A profile request may call back twice, first with the
 * cached record and then with the answer, and each good answer refreshes the table the next
 * request reads.
 */
#include "model/cache/client_game_data_cache.h"

#include "framework/foundation/logs.h"
#include "framework/foundation/status_codes.h"
#include "model/config/game_config.h"
#include "model/player/profile_records.h"
#include "protocol/messages/chest_messages.h"

namespace Vavovi::Storage {

// Appends despite its name. An empty list that is not null still moves the refresh time.
void ClientGameDataCache::SetTVReplays(const std::vector<std::shared_ptr<Model::BattleNotifyItem>>* replays) {
  if (replays) AppendReplays(*replays);
}

void ClientGameDataCache::AddTVReplays(const std::shared_ptr<Model::BattleNotifyItem>& replay) {
  if (replay) AppendReplays({replay});
}

void ClientGameDataCache::AppendReplays(const std::vector<std::shared_ptr<Model::BattleNotifyItem>>& replays) {
  // Tested before anything changes, so an ignored call leaves both the list and the refresh time
  // as they were.
  if (!serverTime_) {
    Vessa::Logs::LogWarning(Vessa::Boxed(std::string("TV replays before login: ignored")));
    return;
  }
  auto game = Model::DudodGameConfig::Default();
  TVReplays.insert(TVReplays.end(), replays.begin(), replays.end());
  // Drops from the front, where the oldest are: with a cap of 10, 8 held and 5 added make 13, and
  // the first 3 go. A cap of 0 empties the list; without a configuration or with a negative cap it
  // grows freely.
  if (game && game->TVItemMax >= 0 && TVReplays.size() > static_cast<std::size_t>(game->TVItemMax))
    TVReplays.erase(TVReplays.begin(), TVReplays.end() - game->TVItemMax);
  // Counted from this append, not from the previous refresh time; without a configuration the
  // refresh is due at once.
  NextTVReplayRefreshTime = serverTime_->RemoteNow() + Vessa::TimeSpan::FromSeconds(game ? game->TVRefreshTimeSpan : 0);
}

bool ClientGameDataCache::IsProtectionCatAvailable() const {
  if (!serverTime_ || !Data() || !Data()->ProtectionCat) return false;
  return serverTime_->RemoteNow() >= Data()->ProtectionCat->CoolDownFinishTime;
}

Vessa::TimeSpan ClientGameDataCache::PlayingRestTime() const {
  if (!serverTime_ || !Data()) return Vessa::TimeSpan();
  // Read once, so the comparison and the subtraction use the same instant and the difference stays
  // above zero.
  const Vessa::DateTime now = serverTime_->RemoteNow();
  if (Data()->PlayingEndTime > now) return Data()->PlayingEndTime - now;
  return Vessa::TimeSpan();
}

void ClientGameDataCache::GetPlayerPublicInfo(std::int64_t playerId, PublicInfoHandler result,
                                              Vessa::Networking::ErrorHandler failed) {
  if (result) {
    // A copy: the callback may itself ask again and replace the entry.
    const auto cached = GetCachedPublicInfo(playerId);
    if (cached) result(cached);
  }
  auto request = std::make_shared<Protocol::GetPlayerPublicInfo>();
  request->PlayerId = playerId;
  std::shared_ptr<Vessa::Networking::IFuture<Protocol::GetPlayerPublicInfoResult>> future;
  // A sender that returns null is treated like a missing one.
  if (publicInfoSend_) future = publicInfoSend_(request);
  if (!future) {
    // No sender bound to the cache: nothing can leave, as on a closed connection.
    Vessa::Logs::LogWarning(Vessa::Boxed(std::string("GetPlayerPublicInfo: no sender, request not sent")));
    if (failed) failed(Vessa::Networking::MakeErrorResult(Vessa::StatusCodes::ConnectionClosed));
    return;
  }
  std::weak_ptr<PublicInfos> infos = _publicInfos;
  // Captures no pointer to the cache, only the weak table and the callbacks, since the answer may
  // outlive the cache.
  future->OnResult([infos, playerId, result, failed](const std::shared_ptr<Protocol::GetPlayerPublicInfoResult>& answer) {
    if (!answer || !answer->Info) {
      if (failed) failed(Vessa::Networking::MakeErrorResult(Vessa::StatusCodes::ServerInternalError));
      return;
    }
    // Stored before the callback runs, so a callback that asks again finds the new record. With
    // two requests open for one player, the answer that arrives last stays.
    if (auto table = infos.lock()) (*table)[playerId] = answer->Info;
    if (result) result(answer->Info);
  });
  future->OnError([failed](const std::shared_ptr<Vessa::ErrorResult>& error) {
    if (failed) failed(error);
  });
}

std::shared_ptr<Model::PlayerPublicInfo> ClientGameDataCache::GetCachedPublicInfo(std::int64_t playerId) const {
  const auto it = _publicInfos->find(playerId);
  return it == _publicInfos->end() ? nullptr : it->second;
}

}  // namespace Vavovi::Storage
