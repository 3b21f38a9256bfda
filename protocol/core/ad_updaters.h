#pragma once
// Updaters of the rewards for watched adverts and of the daily advert
// counters.
#include "protocol/core/domain_updaters.h"
#include "protocol/messages/season_messages.h"

// In registration order; Cache marks the updaters that change the cache.
#define DUDOD_AD_UPDATERS(Empty, Cache) \
  Empty(AdsRecoverVitalityResult)       \
  Empty(AdsCookingSpeedUpResult)        \
  Empty(AdsSiteChestUpResult)           \
  Empty(AdsStarChestUpResult)           \
  Cache(AdViewTimesNotify)              \
  Cache(DailyAdsNotify)

namespace Vavovi::Protocol {

DUDOD_AD_UPDATERS(DUDOD_EMPTY_UPDATER, DUDOD_CACHE_UPDATER)

}  // namespace Vavovi::Protocol
