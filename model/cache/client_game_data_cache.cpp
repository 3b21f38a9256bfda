#include "model/cache/client_game_data_cache.h"

#include "framework/foundation/logs.h"
#include "model/config/game_config.h"

namespace Vavovi::Storage {

void ClientGameDataCache::SetTVReplays(const std::vector<std::shared_ptr<Model::BattleNotifyItem>>* replays) {
  if (replays) AppendReplays(*replays);
}

void ClientGameDataCache::AddTVReplays(const std::shared_ptr<Model::BattleNotifyItem>& replay) {
  if (replay) AppendReplays({replay});
}

void ClientGameDataCache::AppendReplays(const std::vector<std::shared_ptr<Model::BattleNotifyItem>>& replays) {
  if (!serverTime_) {
    Vessa::Logs::LogWarning(Vessa::Boxed(std::string("TV replays before login: ignored")));
    return;
  }
  auto game = Model::DudodGameConfig::Default();
  TVReplays.insert(TVReplays.end(), replays.begin(), replays.end());
  if (game && game->TVItemMax >= 0 && TVReplays.size() > static_cast<std::size_t>(game->TVItemMax))
    TVReplays.erase(TVReplays.begin(), TVReplays.end() - game->TVItemMax);
  NextTVReplayRefreshTime = serverTime_->RemoteNow() + Vessa::TimeSpan::FromSeconds(game ? game->TVRefreshTimeSpan : 0);
}

bool ClientGameDataCache::IsProtectionCatAvailable() const {
  if (!serverTime_ || !Data() || !Data()->ProtectionCat) return false;
  return serverTime_->RemoteNow() >= Data()->ProtectionCat->CoolDownFinishTime;
}

Vessa::TimeSpan ClientGameDataCache::PlayingRestTime() const {
  if (!serverTime_ || !Data()) return Vessa::TimeSpan();
  const Vessa::DateTime now = serverTime_->RemoteNow();
  if (Data()->PlayingEndTime > now) return Data()->PlayingEndTime - now;
  return Vessa::TimeSpan();
}

}  // namespace Vavovi::Storage
