// The battle, debug, site, island, season, social and guild messages
// (positions 135 to 250) checked by the family harness
// (protocol_conformance_test.h) against testdata/battle_types.txt and
// testdata/battle_fields.txt. A message added to one of these areas is
// covered by listing it here, naming its area in the types file and adding
// its fields.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "model/battle/defense_records.h"
#include "model/battle/finish_level_info.h"
#include "model/battle/match_records.h"
#include "model/battle/notify_records.h"
#include "model/config/island_battle.h"
#include "model/config/solo_adventure.h"
#include "model/core/reward_info.h"
#include "model/guild/guild_records.h"
#include "model/player/guild_membership.h"
#include "model/player/profile_records.h"
#include "model/player/state_records.h"
#include "model/player/statistics_records.h"
#include "model/quests/quest_records.h"
#include "model/quests/site_records.h"
#include "protocol/messages/battle_messages.h"
#include "protocol/messages/debug_messages.h"
#include "protocol/messages/guild_messages.h"
#include "protocol/messages/island_messages.h"
#include "protocol/messages/protocol_conformance_test.h"
#include "protocol/messages/season_messages.h"
#include "protocol/messages/site_messages.h"
#include "protocol/messages/social_messages.h"

namespace Vavovi::Protocol {
namespace {

using BattleAreaMessages = std::tuple<
    // pvp
    RefreshBattle, RefreshBattleResult, RefreshRevenge, RefreshRevengeResult, StartBattle, StartBattleResult,
    CancelBattle, CancelBattleResult, ProlongBattleTime, GetBattleBrief, GetBattleBriefResult, FinishBattle,
    FinishBattleResult, SetupDefenseTower, SetupDefenseTowerResult, GetBattleReplay, GetBattleReplayResult,
    RefreshBattleNotify, RefreshBattlePriceNotify, BattleNotify, PreloginBattleStateNotify, RevengeStateNotify,
    BattleProtectEndTimeNotify,
    // debug
    DebugAddHotpot, DebugAddHotpotResult, DebugAddBattleNotify, DebugAddBattleNotifyResult, DebugSetCurrency,
    DebugSetCurrencyResult, DebugClientError, DebugClientErrorResult, AddStatEvent, StatEventParameter,
    // site
    SiteStatusNotify, SiteItemNotify, QuestStatusNotify, QuestProgressNotify, UpdateQuestIsNew, UpdateShipPosition,
    ModifyQuestProgress, ModifyQuestProgressItem, ClaimQuestReward, ClaimQuestRewardResult, BuyTimeLimitedQuest,
    BuySiteShopItem, BuySiteShopItemResult,
    // island
    ResourceIslandNotify, UpdateResourceIsland, StartResIslandBattle, StartResIslandBattleResult,
    FinishResIslandBattle, FinishResIslandBattleResult, CancelResIslandBattle, CancelResIslandBattleResult,
    ClaimResIsland, ClaimResIslandResult, SoloAdventureNotify, StartSoloAdventure, StartSoloAdventureResult,
    FinishSoloAdventure, FinishSoloAdventureResult,
    // season
    AdsRecoverVitality, AdsRecoverVitalityResult, AdsCookingSpeedUp, AdsCookingSpeedUpResult, AdsSiteChestUp,
    AdsSiteChestUpResult, AdsStarChestUp, AdsStarChestUpResult, AdViewTimesNotify, DailyAdsNotify,
    ClaimSeasonLevelReward, ClaimSeasonLevelRewardResult, ClaimSeasonChestReward, ClaimSeasonChestRewardResult,
    SeasonDataNotify,
    // social
    SocialShareNewCard, SocialShareNewCardResult, GetCardInvitationCode, GetGuildInvitationCode,
    GetInvitationCodeResult, GetInvitationReward, GetInvitationRewardResult,
    // guild
    GetRecommendedGuilds, SearchGuild, GetRecommendedGuildsResult, CreateGuild, EditGuild, JoinGuild,
    GuildLocationResult, RequestUpdateGuild, ExitGuild, ExitGuildResult, GetGuildData, GetGuildDataResult,
    KickGuildMember, ChangeGuildMemberTitle, ClaimGuildWeeklyReward, ClaimGuildWeeklyRewardResult, GuildRequestCard,
    GuildRequestCardResult, GuildDataNotify, PlayerGuildDataNotify, GuildServerIpChangedNotify, StartGuildAdventure,
    StartGuildAdventureResult, EnterGuildAdventure, EnterGuildAdventureResult, FinishGuildAdventure,
    FinishGuildAdventureResult, ClaimGuildAdventureReward, ClaimGuildAdventureRewardResult, GuildSupplyCard,
    GuildSupplyCardResult, GuildReceiveCardSupply, GuildReceiveCardSupplyResult>;

const std::set<std::string> kBattleAreas = {"pvp", "debug", "site", "island", "season", "social", "guild"};

class BattleMessagesFamily : public ::testing::Test {
protected:
  static void SetUpTestSuite() { Conformance::RegisterFamilies(); }
};

PROTOCOL_CONFORMANCE_TESTS(BattleMessagesFamily, kBattleAreas, BattleAreaMessages,
                           std::string(PROTOCOL_MESSAGES_TESTDATA) + "/battle_fields.txt")

}  // namespace
}  // namespace Vavovi::Protocol
