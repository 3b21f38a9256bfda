#pragma once
// ClientGameDataCache: the client's cache, with what only the client keeps:
// the server clock of the last login, the login's notice and resource
// version, the televised replays of the home page, and the public profiles
// of other players fetched from the game server.
//
// Threads: main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/foundation/callback.h"
#include "framework/foundation/text.h"
#include "framework/net/future.h"
#include "model/battle/notify_records.h"
#include "model/cache/game_data_cache.h"

namespace Vavovi::Model {
struct PlayerPublicInfo;
}
namespace Vavovi::Protocol {
struct GetPlayerPublicInfo;
struct GetPlayerPublicInfoResult;
}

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

  // How GetPlayerPublicInfo sends its request: the game-server sender's
  // SendGetPlayerPublicInfo on channel 1 with the default method. The cache
  // may not name the sender (the protocol layer is built on the cache), so
  // the access point that creates both sets this once.
  using PublicInfoSend = std::function<std::shared_ptr<Vessa::Networking::IFuture<Protocol::GetPlayerPublicInfoResult>>(
      const std::shared_ptr<Protocol::GetPlayerPublicInfo>&)>;
  void SetPublicInfoSend(PublicInfoSend send) { publicInfoSend_ = std::move(send); }

  using PublicInfoHandler = Vessa::Callback<void(const std::shared_ptr<Model::PlayerPublicInfo>&)>;
  // A player's public profile. With a record cached for the player, `result`
  // hears it at once, before the request leaves; in every case the request
  // goes out, and its answer's record replaces the cached one and reaches
  // `result`. A failed request, an answer without a record
  // ("ServerInternalError") and a refused send reach `failed` only. Either
  // callback may be empty.
  void GetPlayerPublicInfo(std::int64_t playerId, PublicInfoHandler result, Vessa::Networking::ErrorHandler failed);
  // The last record received for the player; null when none.
  std::shared_ptr<Model::PlayerPublicInfo> GetCachedPublicInfo(std::int64_t playerId) const;

private:
  void AppendReplays(const std::vector<std::shared_ptr<Model::BattleNotifyItem>>& replays);

  std::shared_ptr<Vessa::RemoteDateTime> serverTime_;
  using PublicInfos = std::map<std::int64_t, std::shared_ptr<Model::PlayerPublicInfo>>;
  // Held apart so that an answer arriving after the cache is gone finds
  // nothing to write into (the continuation keeps only a weak reference).
  std::shared_ptr<PublicInfos> _publicInfos = std::make_shared<PublicInfos>();
  PublicInfoSend publicInfoSend_;
};

}  // namespace Vavovi::Storage
