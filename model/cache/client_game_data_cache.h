#pragma once
// ClientGameDataCache: the client's cache, with what only the client keeps:
// the server clock of the last login, the login's notice and resource
// version, and the televised replays of the home page.
//
// Threads: main thread only.
#include <memory>
#include <optional>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/foundation/text.h"
#include "model/battle/notify_records.h"
#include "model/cache/game_data_cache.h"

namespace Vavovi::Storage {

class ClientGameDataCache : public GameDataCache {
public:
  ClientGameDataCache() = default;

  // In arrival order, at most DudodGameConfig.TVItemMax (the newest stay).
  std::vector<std::shared_ptr<Model::BattleNotifyItem>> TVReplays;
  // Server time from which the home page asks for a newer replay.
  Vessa::DateTime NextTVReplayRefreshTime;

  // Null until the first login.
  const std::shared_ptr<Vessa::RemoteDateTime>& ServerTime() const { return serverTime_; }
  void SetServerTime(std::shared_ptr<Vessa::RemoteDateTime> clock) { serverTime_ = std::move(clock); }
  Vessa::NullableString NoticeMessage;
  Vessa::NullableString GameResVersion;

  // Append to TVReplays, cap it and set the next refresh time. Null changes
  // nothing; so does a call before the first login (no server clock to
  // time the refresh by), with a log line.
  void SetTVReplays(const std::vector<std::shared_ptr<Model::BattleNotifyItem>>* replays);
  void AddTVReplays(const std::shared_ptr<Model::BattleNotifyItem>& replay);

  // The server clock has reached the cat's cool-down end; false before login.
  bool IsProtectionCatAvailable() const;
  // Time left of the playing period by the server clock; never negative,
  // zero without a clock or a save.
  Vessa::TimeSpan PlayingRestTime() const;

private:
  void AppendReplays(const std::vector<std::shared_ptr<Model::BattleNotifyItem>>& replays);

  std::shared_ptr<Vessa::RemoteDateTime> serverTime_;
};

}  // namespace Vavovi::Storage
