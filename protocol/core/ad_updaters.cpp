#include "protocol/core/ad_updaters.h"

#include "model/cache/client_game_data_cache.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi::Protocol {

DUDOD_AD_UPDATERS(DUDOD_NO_EXECUTE, DUDOD_CACHE_UPDATER_EXECUTE)

DomainUpdaterList AdUpdaters() { return {DUDOD_AD_UPDATERS(DUDOD_NEW_UPDATER, DUDOD_NEW_UPDATER)}; }

// Both counters are replaced together, smaller ones too, and the event is
// raised even when nothing changed.
void AdViewTimesNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                     const std::shared_ptr<AdViewTimesNotify>& record) {
  cache.UpdateAdViewTimes(record);
}

void DailyAdsNotifyUpdater::Apply(Storage::ClientGameDataCache& cache, const std::shared_ptr<DailyAdsNotify>& record) {
  cache.UpdateDailyAdsReward(record);
}

}  // namespace Vavovi::Protocol
