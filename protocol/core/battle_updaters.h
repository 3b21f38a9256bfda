#pragma once
// Updaters of the player-versus-player battles: the current match, its
// refresh price, the battle notifications and their revenge marks, and the
// battle protection.
#include "protocol/core/domain_updaters.h"
#include "protocol/messages/battle_messages.h"

// In registration order; Cache marks the updaters that change the cache.
#define DUDOD_BATTLE_UPDATERS(Empty, Cache) \
  Empty(RefreshBattleResult)                \
  Empty(RefreshRevengeResult)               \
  Empty(StartBattleResult)                  \
  Empty(CancelBattleResult)                 \
  Empty(GetBattleBriefResult)               \
  Cache(FinishBattleResult)                 \
  Empty(SetupDefenseTowerResult)            \
  Empty(GetBattleReplayResult)              \
  Cache(RefreshBattleNotify)                \
  Cache(RefreshBattlePriceNotify)           \
  Cache(BattleNotify)                       \
  Empty(PreloginBattleStateNotify)          \
  Cache(RevengeStateNotify)                 \
  Cache(BattleProtectEndTimeNotify)

namespace Vavovi::Protocol {

DUDOD_BATTLE_UPDATERS(DUDOD_EMPTY_UPDATER, DUDOD_CACHE_UPDATER)

}  // namespace Vavovi::Protocol
