// The routes of the site and quest messages (positions 168 to 180) and of
// the guild messages (218 to 250). Their records wait for the quest and
// guild record folders; the route table names types by short name, so the
// sender, the updaters and the loopback server can rely on the pairings
// already. Move each list into its area's message file when the records
// arrive.
#include <vector>

#include "protocol/messages/internal/battle_areas.h"

namespace Vavovi::Protocol::Internal {

std::vector<MessageRoute> QuestMessageRoutes() {
  return {
    PushRoute(168, "SiteStatusNotify"),
    PushRoute(169, "SiteItemNotify"),
    PushRoute(170, "QuestStatusNotify"),
    PushRoute(171, "QuestProgressNotify"),
    // The three requests on channel 2 only record a change the client has
    // made already; nothing waits for their answers.
    RequestRoute(172, "UpdateQuestIsNew", "EmptyResult", 2),
    RequestRoute(173, "UpdateShipPosition", "EmptyResult", 2),
    RequestRoute(174, "ModifyQuestProgress", "EmptyResult", 5),
    RequestRoute(176, "ClaimQuestReward", "ClaimQuestRewardResult", 1),
    RequestRoute(178, "BuyTimeLimitedQuest", "EmptyResult", 2),
    RequestRoute(179, "BuySiteShopItem", "BuySiteShopItemResult", 1),
  };
}

std::vector<MessageRoute> GuildMessageRoutes() {
  return {
    RequestRoute(218, "GetRecommendedGuilds", "GetRecommendedGuildsResult", 1),
    RequestRoute(219, "SearchGuild", "GetRecommendedGuildsResult", 1),
    RequestRoute(221, "CreateGuild", "GuildLocationResult", 1),
    RequestRoute(222, "EditGuild", "EmptyResult", 1),
    RequestRoute(223, "JoinGuild", "GuildLocationResult", 1),
    RequestRoute(225, "RequestUpdateGuild", "EmptyResult", 1),
    RequestRoute(226, "ExitGuild", "ExitGuildResult", 1),
    RequestRoute(228, "GetGuildData", "GetGuildDataResult", 1),
    RequestRoute(230, "KickGuildMember", "EmptyResult", 1),
    RequestRoute(231, "ChangeGuildMemberTitle", "EmptyResult", 1),
    RequestRoute(232, "ClaimGuildWeeklyReward", "ClaimGuildWeeklyRewardResult", 1),
    RequestRoute(234, "GuildRequestCard", "GuildRequestCardResult", 1),
    PushRoute(236, "GuildDataNotify"),
    PushRoute(237, "PlayerGuildDataNotify"),
    PushRoute(238, "GuildServerIpChangedNotify"),
    RequestRoute(239, "StartGuildAdventure", "StartGuildAdventureResult", 1),
    RequestRoute(241, "EnterGuildAdventure", "EnterGuildAdventureResult", 1),
    RequestRoute(243, "FinishGuildAdventure", "FinishGuildAdventureResult", 1),
    RequestRoute(245, "ClaimGuildAdventureReward", "ClaimGuildAdventureRewardResult", 1),
    RequestRoute(247, "GuildSupplyCard", "GuildSupplyCardResult", 1),
    RequestRoute(249, "GuildReceiveCardSupply", "GuildReceiveCardSupplyResult", 1),
  };
}

}  // namespace Vavovi::Protocol::Internal
