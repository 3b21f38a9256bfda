#pragma once
// Updaters of vitality, the cats, currencies, inventory, the character and
// its defence figures.
#include "protocol/core/domain_updaters.h"
#include "protocol/messages/daily_messages.h"
#include "protocol/messages/item_messages.h"

// In registration order; Cache marks the updaters that change the cache.
#define DUDOD_PLAYER_UPDATERS(Empty, Cache) \
  Empty(VitalityRecoverResult)              \
  Empty(GoldCatReceiveResult)               \
  Empty(RingCatReceiveResult)               \
  Cache(CurrencyUpdateNotify)               \
  Empty(DiamondActionNotify)                \
  Cache(InventoryUpdateNotify)              \
  Cache(GoldCatStateNotify)                 \
  Cache(RingCatStateNotify)                 \
  Cache(ProtectionCatStateNotify)           \
  Cache(CharacterLevelUpNotify)             \
  Empty(CharacterRankUpNotify)              \
  Cache(OpenGameSystemNotify)               \
  Cache(DefenseUpdateNotify)                \
  Cache(AverageDefendTowerCountNotify)

namespace Vavovi::Protocol {

DUDOD_PLAYER_UPDATERS(DUDOD_EMPTY_UPDATER, DUDOD_CACHE_UPDATER)

}  // namespace Vavovi::Protocol
