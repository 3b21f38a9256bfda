#include "protocol/core/guild_updaters.h"

#include "framework/foundation/logs.h"
#include "model/cache/client_game_data_cache.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/guild_messages.h"

namespace Vavovi::Protocol {

UpdaterList GuildUpdaters() {
  return MakeUpdaters<GetRecommendedGuildsResultUpdater, GuildLocationResultUpdater, ExitGuildResultUpdater,
                      GetGuildDataResultUpdater, ClaimGuildWeeklyRewardResultUpdater, GuildRequestCardResultUpdater,
                      GuildDataNotifyUpdater, PlayerGuildDataNotifyUpdater, GuildServerIpChangedNotifyUpdater,
                      StartGuildAdventureResultUpdater, EnterGuildAdventureResultUpdater,
                      FinishGuildAdventureResultUpdater, ClaimGuildAdventureRewardResultUpdater,
                      GuildSupplyCardResultUpdater, GuildReceiveCardSupplyResultUpdater>();
}

// The cache has no operation for this count: the result's continuation
// reads it back at once, so it is stored here, a lower count too, and no
// event is raised. Before the first login there is no save to hold it.
void GuildRequestCardResultUpdater::Apply(Vessa::Networking::NetworkClient&,
                                          const std::shared_ptr<GuildRequestCardResult>& record) {
  auto& cache = *VavoviClientGlobal::DataCache();
  if (!cache.Data()) {
    Vessa::Logs::LogWarning(Vessa::Boxed("GuildRequestCardResult before login: ignored"));
    return;
  }
  cache.Data()->GuildCardRequestTimes = record->GuildCardRequestTimes;
}

// Without a guild the player's guild record is reset and both guild events
// are raised; with one, only GuildDataUpdated.
void GuildDataNotifyUpdater::Apply(Vessa::Networking::NetworkClient&, const std::shared_ptr<GuildDataNotify>& record) {
  auto& cache = *VavoviClientGlobal::DataCache();
  Vessa::Logs::LogDebug(Vessa::Boxed("Guild updated"));
  cache.UpdateGuild(record);
}

// A push without its record changes nothing.
void PlayerGuildDataNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                         const std::shared_ptr<PlayerGuildDataNotify>& record) {
  VavoviClientGlobal::DataCache()->UpdatePlayerGuildData(record);
}

}  // namespace Vavovi::Protocol
