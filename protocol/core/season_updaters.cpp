#include "protocol/core/season_updaters.h"

#include "model/cache/client_game_data_cache.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/season_messages.h"

namespace Vavovi::Protocol {

UpdaterList SeasonUpdaters() {
  return MakeUpdaters<ClaimSeasonLevelRewardResultUpdater, ClaimSeasonChestRewardResultUpdater, SeasonDataNotifyUpdater,
                      SocialShareNewCardResultUpdater, GetInvitationCodeResultUpdater,
                      GetInvitationRewardResultUpdater>();
}

// The pushed record itself becomes the cache's season record, a lower level
// or another season's too.
void SeasonDataNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                    const std::shared_ptr<SeasonDataNotify>& record) {
  VavoviClientGlobal::DataCache()->UpdateSeasonData(record);
}

}  // namespace Vavovi::Protocol
