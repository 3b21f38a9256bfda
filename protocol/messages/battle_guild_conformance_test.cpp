// The guild messages (area "guild"), checked with the rest of their family
// by battle_messages_conformance_test.cpp.
#include <tuple>

#include "protocol/messages/guild_messages.h"
#include "protocol/messages/messages_conformance_test.h"

namespace Vavovi::Protocol::Conformance {

// Describes the guild area for the shared conformance checks by listing its message types in a
// tuple. The tuple serves as a list of types and is never constructed. A message missing from it
// is missing from the description, so a new guild message needs an entry here.
AreaMessages GuildMessages() {
  using Messages = std::tuple<
    GetRecommendedGuilds, SearchGuild, GetRecommendedGuildsResult, CreateGuild, EditGuild, JoinGuild,
    GuildLocationResult, RequestUpdateGuild, ExitGuild, ExitGuildResult, GetGuildData, GetGuildDataResult,
    KickGuildMember, ChangeGuildMemberTitle, ClaimGuildWeeklyReward, ClaimGuildWeeklyRewardResult,
    GuildRequestCard, GuildRequestCardResult, GuildDataNotify, PlayerGuildDataNotify,
    GuildServerIpChangedNotify, StartGuildAdventure, StartGuildAdventureResult, EnterGuildAdventure,
    EnterGuildAdventureResult, FinishGuildAdventure, FinishGuildAdventureResult, ClaimGuildAdventureReward,
    ClaimGuildAdventureRewardResult, GuildSupplyCard, GuildSupplyCardResult, GuildReceiveCardSupply,
    GuildReceiveCardSupplyResult>;
  // The null pointer carries the list in its type alone; there is no tuple behind it to read.
  return DescribeArea(static_cast<Messages*>(nullptr));
}

}  // namespace Vavovi::Protocol::Conformance
