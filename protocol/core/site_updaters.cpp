#include "protocol/core/site_updaters.h"

#include "model/cache/client_game_data_cache.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/island_messages.h"
#include "protocol/messages/site_messages.h"

namespace Vavovi::Protocol {

UpdaterList SiteUpdaters() {
  return MakeUpdaters<SiteStatusNotifyUpdater, SiteItemNotifyUpdater, QuestStatusNotifyUpdater,
                      QuestProgressNotifyUpdater, ClaimQuestRewardResultUpdater, BuySiteShopItemResultUpdater,
                      ResourceIslandNotifyUpdater, StartResIslandBattleResultUpdater,
                      FinishResIslandBattleResultUpdater, CancelResIslandBattleResultUpdater,
                      ClaimResIslandResultUpdater, SoloAdventureNotifyUpdater, StartSoloAdventureResultUpdater,
                      FinishSoloAdventureResultUpdater>();
}

// Opening makes a fresh record that holds only the key.
void SiteStatusNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                    const std::shared_ptr<SiteStatusNotify>& record) {
  VavoviClientGlobal::DataCache()->UpdateSiteStatus(record);
}

// Opening stores the pushed record, in place of one with the same key.
void SiteItemNotifyUpdater::Apply(Vessa::Networking::NetworkClient&, const std::shared_ptr<SiteItemNotify>& record) {
  VavoviClientGlobal::DataCache()->UpdateSiteItem(record);
}

// A quest whose key names no configuration is dropped without an event.
void QuestStatusNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                     const std::shared_ptr<QuestStatusNotify>& record) {
  VavoviClientGlobal::DataCache()->UpdateQuest(record);
}

void QuestProgressNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                       const std::shared_ptr<QuestProgressNotify>& record) {
  VavoviClientGlobal::DataCache()->UpdateQuestProgress(record);
}

// The slot tables keep their configured length; the cache refuses, with a
// warning, an index outside them.
void ResourceIslandNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                        const std::shared_ptr<ResourceIslandNotify>& record) {
  VavoviClientGlobal::DataCache()->UpdateResourceIsland(record);
}

void SoloAdventureNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                       const std::shared_ptr<SoloAdventureNotify>& record) {
  VavoviClientGlobal::DataCache()->UpdateSoloAdventure(record);
}

}  // namespace Vavovi::Protocol
