/*
 * Holds the message lists as macros that take another macro and apply it to every row, so that one
 * list can become declarations, table rows or other code. Whoever expands a list supplies a row
 * macro with the right number of parameters, three for requests and two for received types, and
 * that macro adds its own commas or semicolons, since the rows have no separators. At the end the
 * lists are expanded once here, to forward-declare every message struct. ProtocolDomain gives the
 * first column of each row its meaning and its order.
 */
#pragma once
// The game-server protocol as the sender and the updaters see it: every
// request with the type that answers it, and every type the server sends
// (results and pushes), domain by domain in the sender's order. The sender's
// operations and events and the updater family's registrations are
// generated from these two lists, so a message is added in one place.
//
// X(Domain, Request, Result) and X(Domain, Type); a request marked D is a
// developer cheat (see VAVOVI_PROTOCOL_SENDABLE_REQUESTS). Domain names a
// value of ProtocolDomain. "EmptyResult" is the framework's answer without data
// (Vessa::EmptyResult). The channel is not listed: the caller passes it, and
// message_routes.h holds the channel each caller uses. The lists must agree
// with that route table (protocol_message_list_test.cpp checks them).
#include <cstdint>

// clang-format off
#define VAVOVI_PROTOCOL_REQUESTS(X) VAVOVI_PROTOCOL_REQUESTS_MARKED(X, X)
// Takes two row macros: X is applied to ordinary rows and D to the four marked ones, so a caller
// can treat the cheats differently or, by passing the same macro twice, get every row. Rows of a
// domain must stay together and in the order of ProtocolDomain. Each line but the last needs its
// trailing backslash, and a // comment inside the list would swallow all rows after it, because
// lines are joined before comments are removed. Several requests may share a result: GameLogin and
// DebugLogin are both answered by GameLoginResult.
#define VAVOVI_PROTOCOL_REQUESTS_MARKED(X, D) \
  D(Login, DebugLogin, GameLoginResult) \
  X(Login, GameLogin, GameLoginResult) \
  X(Login, ReLogin, ReLoginResult) \
  X(Login, HeartBeat, HeartBeatResult) \
  X(Login, SetPlayerName, SetPlayerNameResult) \
  X(Levels, StartLevel, StartLevelResult) \
  X(Levels, FinishLevel, FinishLevelResult) \
  X(Levels, AdsClaimExLevelReward, AdsClaimExLevelRewardResult) \
  X(Levels, ClaimStoryReward, ClaimStoryRewardResult) \
  X(Levels, StartBlackIronActivity, StartBlackIronActivityResult) \
  X(Levels, FinishBlackIronActivity, FinishBlackIronActivityResult) \
  X(Levels, OpenChest, OpenChestResult) \
  X(Levels, OpenSiteChest, OpenSiteChestResult) \
  X(Levels, GetReplay, GetReplayResult) \
  X(Pets, PetLevelUp, PetLevelUpResult) \
  X(Pets, PetStrengthen, PetStrengthenResult) \
  X(Pets, OpenPetSlot, EmptyResult) \
  X(Pets, EquipPetAt, EmptyResult) \
  X(Pets, ChangeProfession, EmptyResult) \
  X(Pets, UpdatePetIsNew, EmptyResult) \
  X(Pets, PetClearStrengthenCD, EmptyResult) \
  X(Pets, ChangeCardDeck, EmptyResult) \
  X(Pets, UseMagicItem, UseMagicItemResult) \
  X(Vitality, VitalityRecover, VitalityRecoverResult) \
  X(Vitality, GoldCatReceive, GoldCatReceiveResult) \
  X(Vitality, RingCatReceive, RingCatReceiveResult) \
  X(Vitality, OpenGameSystem, EmptyResult) \
  X(Cooking, StartCooking, StartCookingResult) \
  X(Cooking, ProtectCookingSlot, ProtectCookingSlotResult) \
  X(Cooking, GetCookingReward, GetCookingRewardResult) \
  X(Cooking, ClearLostHotpot, ClearLostHotpotResult) \
  X(Cooking, OpenHotpotSlot, EmptyResult) \
  X(Cooking, OpenCookingSlot, EmptyResult) \
  X(Daily, ClaimDailyTaskReward, ClaimDailyTaskRewardResult) \
  X(Daily, RefreshAchievement, RefreshAchievementResult) \
  X(Daily, ReadMail, ReadMailResult) \
  X(Daily, ClaimMailReward, ClaimMailRewardResult) \
  X(Daily, ShopBuyCard, ShopBuyCardResult) \
  X(Daily, ShopBuyStrengthen, ShopBuyStrengthenResult) \
  X(Daily, ShopClearStrengthenCD, ShopClearStrengthenCDResult) \
  X(Daily, ShopOpenChest, ShopOpenChestResult) \
  X(Daily, PurchaseInAppProduct, PurchaseInAppProductResult) \
  X(Daily, RestoreInAppProduct, RestoreInAppProductResult) \
  X(Daily, ClaimDailyAdsReward, ClaimDailyAdsRewardResult) \
  X(Daily, ClaimDailySignReward, ClaimDailySignRewardResult) \
  X(Daily, DailyResetTime, DailyResetTimeResult) \
  X(CustomData, SetCustomData, SetCustomDataResult) \
  X(CustomData, SetClientGlobalTrigger, SetClientGlobalTriggerResult) \
  X(CustomData, GetTVReplays, GetTVReplaysResult) \
  X(CustomData, GetNewTVReplays, GetNewTVReplaysResult) \
  X(CustomData, GetPlayerPublicInfo, GetPlayerPublicInfoResult) \
  X(CustomData, GetPlayerPublicInfoByPubId, GetPlayerPublicInfoResult) \
  X(Battles, RefreshBattle, RefreshBattleResult) \
  X(Battles, RefreshRevenge, RefreshRevengeResult) \
  X(Battles, StartBattle, StartBattleResult) \
  X(Battles, CancelBattle, CancelBattleResult) \
  X(Battles, ProlongBattleTime, EmptyResult) \
  X(Battles, GetBattleBrief, GetBattleBriefResult) \
  X(Battles, FinishBattle, FinishBattleResult) \
  X(Battles, SetupDefenseTower, SetupDefenseTowerResult) \
  X(Battles, GetBattleReplay, GetBattleReplayResult) \
  D(Debug, DebugAddHotpot, DebugAddHotpotResult) \
  D(Debug, DebugAddBattleNotify, DebugAddBattleNotifyResult) \
  D(Debug, DebugSetCurrency, DebugSetCurrencyResult) \
  X(Debug, DebugClientError, DebugClientErrorResult) \
  X(Debug, AddStatEvent, EmptyResult) \
  X(Sites, UpdateQuestIsNew, EmptyResult) \
  X(Sites, UpdateShipPosition, EmptyResult) \
  X(Sites, ModifyQuestProgress, EmptyResult) \
  X(Sites, ClaimQuestReward, ClaimQuestRewardResult) \
  X(Sites, BuyTimeLimitedQuest, EmptyResult) \
  X(Sites, BuySiteShopItem, BuySiteShopItemResult) \
  X(Sites, UpdateResourceIsland, EmptyResult) \
  X(Sites, StartResIslandBattle, StartResIslandBattleResult) \
  X(Sites, FinishResIslandBattle, FinishResIslandBattleResult) \
  X(Sites, CancelResIslandBattle, CancelResIslandBattleResult) \
  X(Sites, ClaimResIsland, ClaimResIslandResult) \
  X(Sites, StartSoloAdventure, StartSoloAdventureResult) \
  X(Sites, FinishSoloAdventure, FinishSoloAdventureResult) \
  X(Ads, AdsRecoverVitality, AdsRecoverVitalityResult) \
  X(Ads, AdsCookingSpeedUp, AdsCookingSpeedUpResult) \
  X(Ads, AdsSiteChestUp, AdsSiteChestUpResult) \
  X(Ads, AdsStarChestUp, AdsStarChestUpResult) \
  X(Season, ClaimSeasonLevelReward, ClaimSeasonLevelRewardResult) \
  X(Season, ClaimSeasonChestReward, ClaimSeasonChestRewardResult) \
  X(Season, SocialShareNewCard, SocialShareNewCardResult) \
  X(Season, GetCardInvitationCode, GetInvitationCodeResult) \
  X(Season, GetGuildInvitationCode, GetInvitationCodeResult) \
  X(Season, GetInvitationReward, GetInvitationRewardResult) \
  X(Guild, GetRecommendedGuilds, GetRecommendedGuildsResult) \
  X(Guild, SearchGuild, GetRecommendedGuildsResult) \
  X(Guild, CreateGuild, GuildLocationResult) \
  X(Guild, EditGuild, EmptyResult) \
  X(Guild, JoinGuild, GuildLocationResult) \
  X(Guild, RequestUpdateGuild, EmptyResult) \
  X(Guild, ExitGuild, ExitGuildResult) \
  X(Guild, GetGuildData, GetGuildDataResult) \
  X(Guild, KickGuildMember, EmptyResult) \
  X(Guild, ChangeGuildMemberTitle, EmptyResult) \
  X(Guild, ClaimGuildWeeklyReward, ClaimGuildWeeklyRewardResult) \
  X(Guild, GuildRequestCard, GuildRequestCardResult) \
  X(Guild, StartGuildAdventure, StartGuildAdventureResult) \
  X(Guild, EnterGuildAdventure, EnterGuildAdventureResult) \
  X(Guild, FinishGuildAdventure, FinishGuildAdventureResult) \
  X(Guild, ClaimGuildAdventureReward, ClaimGuildAdventureRewardResult) \
  X(Guild, GuildSupplyCard, GuildSupplyCardResult) \
  X(Guild, GuildReceiveCardSupply, GuildReceiveCardSupplyResult)

// Each type appears once, however many requests it answers: GetRecommendedGuilds and SearchGuild
// share the single row of GetRecommendedGuildsResult. A new request therefore needs a row here
// only if its result is not listed yet, and that row must carry the same domain as the request.
// EmptyResult stays out, as the list test leaves it out of the expected set. There is no D mark in
// this list, so the results of the cheats are present in every build. The order inside a domain
// matters too: PlayerUpdaters follows the Vitality rows one by one.
#define VAVOVI_PROTOCOL_RECEIVED(X) \
  X(Login, GameLoginResult) \
  X(Login, ReLoginResult) \
  X(Login, HeartBeatResult) \
  X(Login, SetPlayerNameResult) \
  X(Login, KickedNotify) \
  X(Login, PlayerNameUpdateNotify) \
  X(Login, ServerTimeUpdateNotify) \
  X(Login, GameHeadlineMessageNotify) \
  X(Login, PlayerBriefUpdateNotify) \
  X(Login, ServerHeadUpMessageNotify) \
  X(Login, MailStateNotify) \
  X(Levels, StartLevelResult) \
  X(Levels, FinishLevelResult) \
  X(Levels, AdsClaimExLevelRewardResult) \
  X(Levels, ClaimStoryRewardResult) \
  X(Levels, LevelAddNotify) \
  X(Levels, LevelStateNotify) \
  X(Levels, LevelPlayingStateNotify) \
  X(Levels, StoryRewardUpdateNotify) \
  X(Levels, StartBlackIronActivityResult) \
  X(Levels, FinishBlackIronActivityResult) \
  X(Levels, OpenChestResult) \
  X(Levels, ChestStateNotify) \
  X(Levels, OpenSiteChestResult) \
  X(Levels, GetReplayResult) \
  X(Pets, PetLevelUpResult) \
  X(Pets, PetStrengthenResult) \
  X(Pets, StickItemNotify) \
  X(Pets, PetItemNotify) \
  X(Pets, CharacterAbilityNotify) \
  X(Pets, PetEquipNotify) \
  X(Pets, ProfessionUnlockNotify) \
  X(Pets, ProfessionNotify) \
  X(Pets, CardDeckNotify) \
  X(Pets, EquipPetOpenSlotNotify) \
  X(Pets, UseMagicItemResult) \
  X(Pets, MagicItemStateNotify) \
  X(Vitality, VitalityRecoverResult) \
  X(Vitality, GoldCatReceiveResult) \
  X(Vitality, RingCatReceiveResult) \
  X(Vitality, CurrencyUpdateNotify) \
  X(Vitality, DiamondActionNotify) \
  X(Vitality, InventoryUpdateNotify) \
  X(Vitality, GoldCatStateNotify) \
  X(Vitality, RingCatStateNotify) \
  X(Vitality, ProtectionCatStateNotify) \
  X(Vitality, CharacterLevelUpNotify) \
  X(Vitality, CharacterRankUpNotify) \
  X(Vitality, OpenGameSystemNotify) \
  X(Vitality, DefenseUpdateNotify) \
  X(Vitality, AverageDefendTowerCountNotify) \
  X(Cooking, StartCookingResult) \
  X(Cooking, ProtectCookingSlotResult) \
  X(Cooking, GetCookingRewardResult) \
  X(Cooking, ClearLostHotpotResult) \
  X(Cooking, HotpotSlotStateNotify) \
  X(Cooking, CookingSlotStateNotify) \
  X(Daily, ClaimDailyTaskRewardResult) \
  X(Daily, DailyTaskNotify) \
  X(Daily, DailyTaskClearNotify) \
  X(Daily, RefreshAchievementResult) \
  X(Daily, ReadMailResult) \
  X(Daily, ClaimMailRewardResult) \
  X(Daily, ShopBuyCardResult) \
  X(Daily, ShopBuyStrengthenResult) \
  X(Daily, ShopClearStrengthenCDResult) \
  X(Daily, ShopOpenChestResult) \
  X(Daily, ShopCardItemNotify) \
  X(Daily, ShopCardStrengthNotify) \
  X(Daily, ShopChestNotify) \
  X(Daily, PurchaseInAppProductResult) \
  X(Daily, RestoreInAppProductResult) \
  X(Daily, PromotionNotify) \
  X(Daily, ClaimDailyAdsRewardResult) \
  X(Daily, ClaimDailySignRewardResult) \
  X(Daily, DailyResetTimeResult) \
  X(CustomData, SetCustomDataResult) \
  X(CustomData, SetClientGlobalTriggerResult) \
  X(CustomData, GetTVReplaysResult) \
  X(CustomData, GetNewTVReplaysResult) \
  X(CustomData, GetPlayerPublicInfoResult) \
  X(CustomData, CustomDataNotify) \
  X(CustomData, ClientGlobalTriggerNotify) \
  X(Battles, RefreshBattleResult) \
  X(Battles, RefreshRevengeResult) \
  X(Battles, StartBattleResult) \
  X(Battles, CancelBattleResult) \
  X(Battles, GetBattleBriefResult) \
  X(Battles, FinishBattleResult) \
  X(Battles, SetupDefenseTowerResult) \
  X(Battles, GetBattleReplayResult) \
  X(Battles, RefreshBattleNotify) \
  X(Battles, RefreshBattlePriceNotify) \
  X(Battles, BattleNotify) \
  X(Battles, PreloginBattleStateNotify) \
  X(Battles, RevengeStateNotify) \
  X(Battles, BattleProtectEndTimeNotify) \
  X(Debug, DebugAddHotpotResult) \
  X(Debug, DebugAddBattleNotifyResult) \
  X(Debug, DebugSetCurrencyResult) \
  X(Debug, DebugClientErrorResult) \
  X(Sites, SiteStatusNotify) \
  X(Sites, SiteItemNotify) \
  X(Sites, QuestStatusNotify) \
  X(Sites, QuestProgressNotify) \
  X(Sites, ClaimQuestRewardResult) \
  X(Sites, BuySiteShopItemResult) \
  X(Sites, ResourceIslandNotify) \
  X(Sites, StartResIslandBattleResult) \
  X(Sites, FinishResIslandBattleResult) \
  X(Sites, CancelResIslandBattleResult) \
  X(Sites, ClaimResIslandResult) \
  X(Sites, SoloAdventureNotify) \
  X(Sites, StartSoloAdventureResult) \
  X(Sites, FinishSoloAdventureResult) \
  X(Ads, AdsRecoverVitalityResult) \
  X(Ads, AdsCookingSpeedUpResult) \
  X(Ads, AdsSiteChestUpResult) \
  X(Ads, AdsStarChestUpResult) \
  X(Ads, AdViewTimesNotify) \
  X(Ads, DailyAdsNotify) \
  X(Season, ClaimSeasonLevelRewardResult) \
  X(Season, ClaimSeasonChestRewardResult) \
  X(Season, SeasonDataNotify) \
  X(Season, SocialShareNewCardResult) \
  X(Season, GetInvitationCodeResult) \
  X(Season, GetInvitationRewardResult) \
  X(Guild, GetRecommendedGuildsResult) \
  X(Guild, GuildLocationResult) \
  X(Guild, ExitGuildResult) \
  X(Guild, GetGuildDataResult) \
  X(Guild, ClaimGuildWeeklyRewardResult) \
  X(Guild, GuildRequestCardResult) \
  X(Guild, GuildDataNotify) \
  X(Guild, PlayerGuildDataNotify) \
  X(Guild, GuildServerIpChangedNotify) \
  X(Guild, StartGuildAdventureResult) \
  X(Guild, EnterGuildAdventureResult) \
  X(Guild, FinishGuildAdventureResult) \
  X(Guild, ClaimGuildAdventureRewardResult) \
  X(Guild, GuildSupplyCardResult) \
  X(Guild, GuildReceiveCardSupplyResult)

// The requests this build's sender offers. The developer cheats (marked D
// above: a login by bare player id, hotpots, currencies and battle
// notifications made up on a development server) exist only where the build
// option DUDOD_DEBUG_REQUESTS is on; their records and routes stay in every
// build, so the wire family is the same.
#if defined(DUDOD_DEBUG_REQUESTS)
#define VAVOVI_PROTOCOL_SENDABLE_REQUESTS(X) VAVOVI_PROTOCOL_REQUESTS_MARKED(X, X)
#else
// Ordinary rows go to X and marked rows to a macro that expands to nothing. With the option off,
// the DebugLogin row disappears while the GameLogin row after it still becomes X(Login, GameLogin,
// GameLoginResult). The test above is for being defined, so setting the option to 0 also turns the
// cheats on. It must be set alike for all sources of a program that build a class from this list,
// or they would disagree about its members.
#define VAVOVI_PROTOCOL_SENDABLE_REQUESTS(X) VAVOVI_PROTOCOL_REQUESTS_MARKED(X, VAVOVI_PROTOCOL_NO_ROW)
#endif
// Swallows a row whole, leaving no stray comma or semicolon behind. It may be defined after the
// macro that names it, because a macro body is expanded only where it is used; it has to stay
// defined for as long as VAVOVI_PROTOCOL_SENDABLE_REQUESTS is in use.
#define VAVOVI_PROTOCOL_NO_ROW(Domain, Request, Result)
// clang-format on

namespace Vessa {
// Declared only, so that this header needs no framework include. Code that creates an EmptyResult
// or reads its members must include the full definition itself; pointers and references work
// without it.
class EmptyResult;
}

namespace Vavovi::Protocol {

// The thirteen domains, in the order the sender and the family list them.
// Explicit values: the order is the registration order.
enum class ProtocolDomain : std::int32_t {
  // Rows name these enumerators by token, so renaming one means changing the first column of all
  // its rows. The values are compared with <: a Pets row (2) placed after a Vitality row (3) fails
  // the order test.
  Login = 0,
  Levels = 1,
  Pets = 2,
  // Its received types are the ones PlayerUpdaters registers, which is why currencies, inventory
  // and the character's level are filed here as well.
  Vitality = 3,
  Cooking = 4,
  Daily = 5,
  CustomData = 6,
  Battles = 7,
  // Not the same as the D mark: DebugClientError and AddStatEvent belong to this domain yet can be
  // sent in every build, while the marked DebugLogin is filed under Login.
  Debug = 8,
  Sites = 9,
  // Does not gather every request with Ads in its name: AdsClaimExLevelReward is under Levels and
  // ClaimDailyAdsReward under Daily, each beside its result.
  Ads = 10,
  Season = 11,
  // A further domain can be appended as 13, with its rows at the end of both lists; putting it
  // earlier means renumbering those that follow and moving its rows to match.
  Guild = 12,
};

using Vessa::EmptyResult;

// Result is ignored, because result types get their declaration from the received list and
// EmptyResult comes from the using-declaration above. Declaring it here would introduce a second
// EmptyResult in this namespace.
#define VAVOVI_PROTOCOL_DECLARE_REQUEST(Domain, Request, Result) struct Request;
#define VAVOVI_PROTOCOL_DECLARE_RECEIVED(Domain, Type) struct Type;
// The row X(Login, GameLogin, GameLoginResult) becomes "struct GameLogin;", and the received row
// of GameLoginResult becomes "struct GameLoginResult;". The full request list is used, not the
// sendable one, so the cheats' types are declared whatever the build option says. The message
// structs must be defined in Vavovi::Protocol, or these declarations would name different types
// that are never completed. Only the two helper macros are undefined afterwards; the lists stay
// defined for the files that expand them again.
VAVOVI_PROTOCOL_REQUESTS(VAVOVI_PROTOCOL_DECLARE_REQUEST)
VAVOVI_PROTOCOL_RECEIVED(VAVOVI_PROTOCOL_DECLARE_RECEIVED)
#undef VAVOVI_PROTOCOL_DECLARE_REQUEST
#undef VAVOVI_PROTOCOL_DECLARE_RECEIVED

}  // namespace Vavovi::Protocol
