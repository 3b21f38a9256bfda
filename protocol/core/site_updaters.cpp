#include "protocol/core/site_updaters.h"

#include "model/cache/client_game_data_cache.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi::Protocol {

DUDOD_SITE_UPDATERS(DUDOD_NO_EXECUTE, DUDOD_CACHE_UPDATER_EXECUTE)

DomainUpdaterList SiteUpdaters() { return {DUDOD_SITE_UPDATERS(DUDOD_NEW_UPDATER, DUDOD_NEW_UPDATER)}; }

// Opening makes a fresh record that holds only the key.
void SiteStatusNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                    const std::shared_ptr<SiteStatusNotify>& record) {
  cache.UpdateSiteStatus(record);
}

// Opening stores the pushed record, in place of one with the same key.
void SiteItemNotifyUpdater::Apply(Storage::ClientGameDataCache& cache, const std::shared_ptr<SiteItemNotify>& record) {
  cache.UpdateSiteItem(record);
}

// A quest whose key names no configuration is dropped without an event.
void QuestStatusNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                     const std::shared_ptr<QuestStatusNotify>& record) {
  cache.UpdateQuest(record);
}

void QuestProgressNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                       const std::shared_ptr<QuestProgressNotify>& record) {
  cache.UpdateQuestProgress(record);
}

// The slot tables keep their configured length; the cache refuses, with a
// warning, an index outside them.
void ResourceIslandNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                        const std::shared_ptr<ResourceIslandNotify>& record) {
  cache.UpdateResourceIsland(record);
}

void SoloAdventureNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                       const std::shared_ptr<SoloAdventureNotify>& record) {
  cache.UpdateSoloAdventure(record);
}

}  // namespace Vavovi::Protocol
