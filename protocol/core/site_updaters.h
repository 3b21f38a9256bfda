#pragma once
// Updaters of sites and quests, resource islands and solo adventures.
#include "protocol/core/domain_updaters.h"
#include "protocol/messages/island_messages.h"
#include "protocol/messages/site_messages.h"

// In registration order; Cache marks the updaters that change the cache.
#define DUDOD_SITE_UPDATERS(Empty, Cache) \
  Cache(SiteStatusNotify)                 \
  Cache(SiteItemNotify)                   \
  Cache(QuestStatusNotify)                \
  Cache(QuestProgressNotify)              \
  Empty(ClaimQuestRewardResult)           \
  Empty(BuySiteShopItemResult)            \
  Cache(ResourceIslandNotify)             \
  Empty(StartResIslandBattleResult)       \
  Empty(FinishResIslandBattleResult)      \
  Empty(CancelResIslandBattleResult)      \
  Empty(ClaimResIslandResult)             \
  Cache(SoloAdventureNotify)              \
  Empty(StartSoloAdventureResult)         \
  Empty(FinishSoloAdventureResult)

namespace Vavovi::Protocol {

DUDOD_SITE_UPDATERS(DUDOD_EMPTY_UPDATER, DUDOD_CACHE_UPDATER)

}  // namespace Vavovi::Protocol
