#pragma once
// Updaters of the rewards for watched adverts and of the daily advert
// counters.
#include "protocol/core/domain_updaters.h"
#include "protocol/messages/season_messages.h"

namespace Vavovi::Protocol {

// In registration order.
using AdsRecoverVitalityResultUpdater = EmptyProtocolUpdater<AdsRecoverVitalityResult>;
using AdsCookingSpeedUpResultUpdater = EmptyProtocolUpdater<AdsCookingSpeedUpResult>;
using AdsSiteChestUpResultUpdater = EmptyProtocolUpdater<AdsSiteChestUpResult>;
using AdsStarChestUpResultUpdater = EmptyProtocolUpdater<AdsStarChestUpResult>;
VAVOVI_PROTOCOL_UPDATER(AdViewTimesNotify)
VAVOVI_PROTOCOL_UPDATER(DailyAdsNotify)

}  // namespace Vavovi::Protocol
