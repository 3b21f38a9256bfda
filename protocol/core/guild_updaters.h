#pragma once
// Updaters of the game server's guild messages: the player's guild, the
// player's own member entry and guild record, and the card-request count.
#include "protocol/core/domain_updaters.h"
#include "protocol/messages/guild_messages.h"

// In registration order; Cache marks the updaters that change the cache.
#define DUDOD_GUILD_UPDATERS(Empty, Cache) \
  Empty(GetRecommendedGuildsResult)        \
  Empty(GuildLocationResult)               \
  Empty(ExitGuildResult)                   \
  Empty(GetGuildDataResult)                \
  Empty(ClaimGuildWeeklyRewardResult)      \
  Cache(GuildRequestCardResult)            \
  Cache(GuildDataNotify)                   \
  Cache(PlayerGuildDataNotify)             \
  Empty(GuildServerIpChangedNotify)        \
  Empty(StartGuildAdventureResult)         \
  Empty(EnterGuildAdventureResult)         \
  Empty(FinishGuildAdventureResult)        \
  Empty(ClaimGuildAdventureRewardResult)   \
  Empty(GuildSupplyCardResult)             \
  Empty(GuildReceiveCardSupplyResult)

namespace Vavovi::Protocol {

DUDOD_GUILD_UPDATERS(DUDOD_EMPTY_UPDATER, DUDOD_CACHE_UPDATER)

}  // namespace Vavovi::Protocol
