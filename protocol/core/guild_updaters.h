#pragma once
// Updaters of the game server's guild messages: the player's guild, the
// player's own member entry and guild record, and the card-request count.
#include "protocol/core/domain_updaters.h"
#include "protocol/messages/guild_messages.h"

namespace Vavovi::Protocol {

// In registration order.
using GetRecommendedGuildsResultUpdater = EmptyProtocolUpdater<GetRecommendedGuildsResult>;
using GuildLocationResultUpdater = EmptyProtocolUpdater<GuildLocationResult>;
using ExitGuildResultUpdater = EmptyProtocolUpdater<ExitGuildResult>;
using GetGuildDataResultUpdater = EmptyProtocolUpdater<GetGuildDataResult>;
using ClaimGuildWeeklyRewardResultUpdater = EmptyProtocolUpdater<ClaimGuildWeeklyRewardResult>;
VAVOVI_PROTOCOL_UPDATER(GuildRequestCardResult)
VAVOVI_PROTOCOL_UPDATER(GuildDataNotify)
VAVOVI_PROTOCOL_UPDATER(PlayerGuildDataNotify)
using GuildServerIpChangedNotifyUpdater = EmptyProtocolUpdater<GuildServerIpChangedNotify>;
using StartGuildAdventureResultUpdater = EmptyProtocolUpdater<StartGuildAdventureResult>;
using EnterGuildAdventureResultUpdater = EmptyProtocolUpdater<EnterGuildAdventureResult>;
using FinishGuildAdventureResultUpdater = EmptyProtocolUpdater<FinishGuildAdventureResult>;
using ClaimGuildAdventureRewardResultUpdater = EmptyProtocolUpdater<ClaimGuildAdventureRewardResult>;
using GuildSupplyCardResultUpdater = EmptyProtocolUpdater<GuildSupplyCardResult>;
using GuildReceiveCardSupplyResultUpdater = EmptyProtocolUpdater<GuildReceiveCardSupplyResult>;

}  // namespace Vavovi::Protocol
