#include "protocol/core/ad_updaters.h"

#include "model/cache/client_game_data_cache.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/season_messages.h"

namespace Vavovi::Protocol {

UpdaterList AdUpdaters() {
  return MakeUpdaters<AdsRecoverVitalityResultUpdater, AdsCookingSpeedUpResultUpdater, AdsSiteChestUpResultUpdater,
                      AdsStarChestUpResultUpdater, AdViewTimesNotifyUpdater, DailyAdsNotifyUpdater>();
}

// Both counters are replaced together, smaller ones too, and the event is
// raised even when nothing changed.
void AdViewTimesNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                     const std::shared_ptr<AdViewTimesNotify>& record) {
  VavoviClientGlobal::DataCache()->UpdateAdViewTimes(record);
}

void DailyAdsNotifyUpdater::Apply(Vessa::Networking::NetworkClient&, const std::shared_ptr<DailyAdsNotify>& record) {
  VavoviClientGlobal::DataCache()->UpdateDailyAdsReward(record);
}

}  // namespace Vavovi::Protocol
