#pragma once
// The loopback game server: the game login (only with an unused digest of
// the login server), the re-login and developer login, and the requests the
// client's boot and background senders need, over BSON+LZ4+AES. Answers and
// the pushes listed before them follow the route table; every request is
// journaled.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/config/config_records.h"
#include "model/core/currency_update_intents.h"
#include "model/core/card_records.h"
#include "model/pets/level_conditions.h"
#include "model/pets/level_records.h"
#include "protocol/messages/purchase_messages.h"
#include "servers/loopback/digest_book.h"
#include "servers/loopback/game_server_progress.h"
#include "servers/loopback/loopback_server.h"
#include "servers/loopback/server_codec.h"
#include "servers/loopback/server_samples.h"

namespace Vessa {
class BsonDataWriter;
}

namespace Vavovi::Protocol {
struct GameLoginResult;
struct StartLevel;
struct StartBattle;
struct FinishLevel;
struct PetLevelUp;
struct OpenPetSlot;
struct OpenChest;
struct StartCooking;
struct GetCookingReward;
struct ShopOpenChest;
struct AdsRecoverVitality;
struct AdsCookingSpeedUp;
struct MessageRoute;
struct GameLogin;
struct DebugLogin;
struct ReLogin;
struct GetPlayerPublicInfo;
struct DebugSetCurrency;
struct UpdatePetIsNew;
struct SetPlayerName;
struct EquipPetAt;
struct ChangeCardDeck;
struct GuildReceiveCardSupply;
struct JoinGuild;
struct ExitGuild;
struct SetClientGlobalTrigger;
struct OpenGameSystem;
struct SetCustomData;
struct VitalityRecover;
struct ChangeProfession;
struct UseMagicItem;
struct GetReplay;
struct GetBattleBrief;
struct AdsClaimExLevelReward;
struct FinishBlackIronActivity;
struct FinishBattle;
struct SocialShareNewCard;
struct GetCardInvitationCode;
struct GetInvitationReward;
struct DebugClientError;
struct DebugAddHotpot;
struct DebugAddBattleNotify;
struct HeartBeat;
struct OpenHotpotSlot;
struct OpenCookingSlot;
struct ModifyQuestProgress;
struct ClaimQuestReward;
struct BuyTimeLimitedQuest;
struct UpdateQuestIsNew;
struct BuySiteShopItem;
struct ClaimDailyTaskReward;
struct ClaimDailySignReward;
struct ClaimDailyAdsReward;
struct DailyResetTime;
struct ClaimMailReward;
struct ReadMail;
struct ClaimSeasonLevelReward;
struct UpdateShipPosition;
struct StartSoloAdventure;
struct FinishSoloAdventure;
struct StartResIslandBattle;
struct FinishResIslandBattle;
struct CancelResIslandBattle;
struct ClaimResIsland;
struct OpenSiteChest;
struct RefreshBattle;
struct RefreshRevenge;
struct GetTVReplays;
struct GetNewTVReplays;
struct GetBattleReplay;
struct GetPlayerPublicInfoByPubId;
struct ProlongBattleTime;
struct CancelBattle;
struct ProtectCookingSlot;
struct SetupDefenseTower;
struct ClearLostHotpot;
struct GoldCatReceive;
struct RingCatReceive;
struct ClaimSeasonChestReward;
struct ShopBuyCard;
struct ShopBuyStrengthen;
struct PetStrengthen;
struct ShopClearStrengthenCD;
struct PetClearStrengthenCD;
struct GetRecommendedGuilds;
struct SearchGuild;
struct GetGuildData;
struct CreateGuild;
struct GuildRequestCard;
struct GuildSupplyCard;
struct ClaimGuildWeeklyReward;
struct GetGuildInvitationCode;
struct EditGuild;
struct KickGuildMember;
struct ChangeGuildMemberTitle;
struct StartGuildAdventure;
struct EnterGuildAdventure;
struct FinishGuildAdventure;
struct ClaimGuildAdventureReward;
struct StartBlackIronActivity;
}

namespace Vavovi::Model {
struct SocialConfig;
struct ShopConfig;
struct AdsConfig;
struct TouTiaoConfig;
struct IronSourceConfig;
struct DudodGameConfig;
struct BattleConfig;
struct RewardPool;
struct RewardPoolEx;
struct RewardInfo;
struct HotpotInfo;
struct ValueLevelUpInfo;
struct PlayerConfig;
struct MatchConfig;
struct SoloAdventureConfig;
struct BattleMatchInfo;
struct ResourceIslandRewardItem;
struct BlackIronConfig;
struct PlayerDefenseInfo;
struct ResourceIslandBattleData;
struct PlayerReplayData;
struct FinishLevelInfo;
}  // namespace Vavovi::Model

namespace Vavovi::GuildModel {
struct GuildAdventureConfig;
struct GuildAdventureInfo;
struct GuildBriefInfo;
struct GuildMemberInfo;
}

namespace Vavovi::QuestModel {
struct SiteInfo;
}

namespace Vavovi::Servers {

class GuildCardRequestBook;
class BattleReportBook;

// The configuration records a test hands the game login's answer.
struct GameLoginContent {
  std::shared_ptr<Model::SocialConfig> Social;
  std::shared_ptr<Model::ShopConfig> Shop;
  std::shared_ptr<Model::AdsConfig> Ads;
  // The player configuration (the rings that fill the ring chest).
  std::shared_ptr<Model::PlayerConfig> PlayerRules;
  std::shared_ptr<Model::TouTiaoConfig> TouTiao;
  std::shared_ptr<Model::IronSourceConfig> IronSource;
  std::vector<std::shared_ptr<Model::CardSupplyNotifyItem>> CardSupplies;
};

// The configuration the server's own rules read, handed over whole: the
// server never looks into the client's data store from its thread.
struct GameRules {
  // The levels by key.
  std::map<std::string, std::shared_ptr<Model::LevelBasicInfo>, std::less<>> Levels;
  // The main levels' conditions by key and data id: the reward a level's
  // first clear pays besides its own.
  std::map<std::string, std::shared_ptr<Model::LevelConditionInfo>, std::less<>> LevelConditions;
  // The main levels by data id, in the configuration's order across series:
  // a won level opens the one after it.
  std::vector<std::string> MainLevels;
  // The cards' rarities by pet key, and the level-up table of each rarity
  // (Normal, Rare, Epic, Legend).
  std::map<std::string, Model::RareValue, std::less<>> PetRarities;
  std::shared_ptr<Model::CardLevelUpInfo> CardLevelUps[4];
  // The global game configuration (the chests' pools by key, the timer
  // chest's hours, the challenge chest's stars) and the reward pools by key:
  // what a chest and a level's reward draw from.
  std::shared_ptr<Model::DudodGameConfig> Game;
  // The battle configuration: the star rates a won level's stars are
  // counted by, as the client counts them.
  std::shared_ptr<Model::BattleConfig> Battle;
  std::map<std::string, std::shared_ptr<Model::RewardPool>, std::less<>> Pools;
  // The hotpots by key, and the level-segmented pools their rewards name.
  std::map<std::string, std::shared_ptr<Model::HotpotInfo>, std::less<>> Hotpots;
  std::map<std::string, std::shared_ptr<Model::RewardPoolEx>, std::less<>> PoolsEx;
  // The shop's prices and the adverts' switches and amounts; the login
  // content's, when a test sets them, come first.
  std::shared_ptr<Model::ShopConfig> Shop;
  std::shared_ptr<Model::AdsConfig> Ads;
  // The player configuration (the rings that fill the ring chest).
  std::shared_ptr<Model::PlayerConfig> PlayerRules;
  // The curves by key (the slots' opening levels and prices).
  std::map<std::string, std::shared_ptr<Model::ValueLevelUpInfo>, std::less<>> Curves;
  // Quests, daily tasks, the season and the solo adventures.
  ProgressRules Progress;
  // The match configuration (the refresh price curve and its reset span).
  std::shared_ptr<Model::MatchConfig> Match;
  // The solo adventures' configuration (a won adventure's reward).
  std::shared_ptr<Model::SoloAdventureConfig> Solo;
  // The island reward table by key and data id.
  std::map<std::string, std::shared_ptr<Model::ResourceIslandRewardItem>, std::less<>> IslandRewards;
  std::shared_ptr<Model::BlackIronConfig> BlackIron;
  std::shared_ptr<GuildModel::GuildAdventureConfig> GuildAdventure;
  // The guild adventure's levels by difficulty, in the store's order: each
  // level's data id and its board's towers (0: the server's own count).
  struct AdventureLevel {
    std::string Id;
    std::int32_t TowerCount = 0;
  };
  std::map<Model::LevelDifficulty, std::vector<AdventureLevel>> AdventureLevels;
  // The sites by key and data id (their banking chests).
  std::map<std::string, std::shared_ptr<QuestModel::SiteInfo>, std::less<>> Sites;
};

class AccountSaves;

struct GameServerSettings {
  ServerSettings Server;
  // Redeemed from: the login server's digests.
  std::shared_ptr<DigestBook> LoginDigests;
  // Issued into: the guild server's digests.
  std::shared_ptr<DigestBook> GuildDigests;
  // The purchase digest's shared salt (24 ASCII letters and digits); an
  // empty salt refuses every purchase.
  std::string PurchaseSalt;
  // Developer login by a bare player id; off unless a test turns it on.
  bool Development = false;
  ServerSamples Samples;
  // Where each account's save is kept across runs; none keeps them only in
  // memory (tests). Read at a player's first login, written after each
  // request that changed the save.
  std::shared_ptr<AccountSaves> Saves = nullptr;
  // Written with every card request made and supplied here, so that the
  // guild server posts a request's own record; none keeps them here only.
  std::shared_ptr<GuildCardRequestBook> CardRequests = nullptr;
  // Written with each player's battle reports at the login and after each
  // change of the save, so that the guild server posts a shared replay
  // with its report; none shares no replay.
  std::shared_ptr<BattleReportBook> BattleReports = nullptr;
};

class GameServer final : public LoopbackServer {
public:
  explicit GameServer(GameServerSettings settings);
  ~GameServer() override;

  void SetGuildServer(const Vessa::Networking::IPEndPoint& endPoint);
  void SetLoginContent(GameLoginContent content);
  void SetRules(GameRules rules);
  // The game login is refused with "ChallengingByAnotherPlayer" while on.
  void SetChallengedByAnotherPlayer(bool on);
  void SetDevelopment(bool on);
  // Puts a copy of `save` in place of the player's stored save (a test's
  // save before; the player's sessions see it at their next request).
  void SetSave(std::int64_t playerId, const std::shared_ptr<Model::GameData>& save);
  // The player's stored save (null when the player never logged in).
  std::shared_ptr<Model::GameData> SaveOf(std::int64_t playerId) const;
  // Diamonds granted by purchases to the player.
  std::int32_t GrantedDiamonds(std::int64_t playerId) const;
  // The requests a handler serves, by short type name; and those answered
  // with their route's empty answer on purpose, each with the reason why
  // nothing serves them. Any other request is refused as not implemented.
  static std::vector<std::string_view> HandledRequests();
  static const std::map<std::string_view, std::string_view, std::less<>>& UnhandledRequests();
  // The player id a session logged in as (0: none).
  std::int64_t PlayerOf(std::uint64_t session) const;

  // A freshly seeded account's cooking stoves finish this long after its
  // first login.
  static constexpr std::int64_t SampleCookingSeconds = 60;
  // A defence's limits: the editor offers 10 to 100 towers, and a board
  // holds fewer pieces than this.
  static constexpr std::int32_t MaxDefenseTowers = 100;
  static constexpr std::int32_t MaxDefensePieces = 400;
  // The last defence a player set up; null when none.
  std::shared_ptr<Model::PlayerDefenseInfo> DefenseOf(std::int64_t playerId) const;
  // How many writes of a changed save to the store failed in this run
  // (each such save is tried again at the player's next change): while it
  // is above 0, progress made since may not outlive the run.
  std::size_t UnkeptSaves() const { return unkeptSaves_.load(); }

protected:
  std::vector<Outgoing> Serve(std::uint64_t session, std::string_view type, const Vessa::Boxed& body,
                              std::int32_t channel) override;
  void OnSessionEnded(std::uint64_t session) override;

private:
  struct Player {
    // Changed only through Changing(), which drops SaveElement.
    std::shared_ptr<Model::GameData> Save;
    // The save's element of the login answer as the record writer writes it
    // (empty until the next login encodes it).
    std::vector<std::uint8_t> SaveElement;
    // The last login answer's document, for the next login to patch: it
    // holds while the save and the server's answer content stay
    // (AnswerGeneration), and only its server time and guild digest change.
    std::shared_ptr<PreparedDocument> Answer;
    std::uint64_t AnswerGeneration = 0;
    std::size_t TimeAt = 0;    // the server time's value
    std::size_t DigestAt = 0;  // the guild digest's characters (0: none)
    std::size_t DigestLength = 0;
    std::map<std::string, std::shared_ptr<Protocol::PurchaseInAppProductResult>> Purchases;
    std::int32_t Diamonds = 0;
    // Draws made from reward pools for this player: the next draw's seed.
    std::uint32_t Draws = 0;
    // The samples' TV replays this player's client has been given since it
    // last asked for the whole list.
    std::size_t TVGiven = 0;
    // The save changed since the store last had it.
    bool Unsaved = false;
    // The store refused the last write of it: tried again at the next
    // change, not at every request.
    bool KeepFailed = false;
    // The player's resource island battles: kept in memory only (the save
    // has no field for them), seeded from the samples for the seasoned
    // player at its first login of a run.
    std::vector<std::shared_ptr<Model::ResourceIslandBattleData>> Islands;
    bool IslandsSeeded = false;
    // The last defence the player set up (SetupDefenseTower).
    std::shared_ptr<Model::PlayerDefenseInfo> Defense;
    // Kept in memory only, as the save has no field for them: the replay of
    // each level's last win, the black-iron run begun (its level key) and
    // the invitations redeemed.
    std::map<std::string, std::shared_ptr<Model::PlayerReplayData>> LevelReplays;
    std::string BlackIronRun;
    std::vector<std::string> RedeemedInvitations;
  };
  static Model::GameData& Changing(Player& player);
  // One request as its handler takes it: no player before the login.
  struct Call {
    std::uint64_t Session = 0;
    std::int64_t PlayerId = 0;
    Player* Who = nullptr;
    std::string_view Type;
    const Vessa::Boxed& Body;
    std::int32_t Channel = 0;
  };
  using Handler = std::vector<Outgoing> (*)(GameServer&, const Call&);
  struct HandlerRow {
    Handler Serve = nullptr;
    // Served before the session has logged in (the logins, the heartbeat).
    bool BeforeLogin = false;
  };
  // The handler of each request by its short type name: one row a
  // request, each row one handler that takes the call and the request's
  // record.
  static const std::map<std::string_view, HandlerRow, std::less<>>& Handlers();
  // A row's handler for a request of type T: its record, then F ("BadRequest"
  // when the body is another record).
  template <class T, std::vector<Outgoing> (GameServer::*F)(const Call&, const T&)>
  static std::vector<Outgoing> Typed(GameServer& server, const Call& call);
  // The refusal of a request nothing here serves, with its warning.
  std::vector<Outgoing> NotImplemented(std::string_view type, std::int32_t channel) const;
  std::vector<Outgoing> AnswerTheHeartBeat(const Call& c, const Protocol::HeartBeat& r);
  std::vector<Outgoing> LogInByDigest(const Call& c, const Protocol::GameLogin& r);
  std::vector<Outgoing> LogInForDevelopment(const Call& c, const Protocol::DebugLogin& r);
  std::vector<Outgoing> LogInAgain(const Call& c, const Protocol::ReLogin& r);
  std::vector<Outgoing> TellAPublicInfo(const Call& c, const Protocol::GetPlayerPublicInfo& r);
  std::vector<Outgoing> SetACurrency(const Call& c, const Protocol::DebugSetCurrency& r);
  std::vector<Outgoing> MarkACardSeen(const Call& c, const Protocol::UpdatePetIsNew& r);
  std::vector<Outgoing> RenameThePlayer(const Call& c, const Protocol::SetPlayerName& r);
  std::vector<Outgoing> EquipACard(const Call& c, const Protocol::EquipPetAt& r);
  std::vector<Outgoing> SelectTheDecks(const Call& c, const Protocol::ChangeCardDeck& r);
  std::vector<Outgoing> ReceiveCardSupplies(const Call& c, const Protocol::GuildReceiveCardSupply& r);
  std::vector<Outgoing> JoinAGuild(const Call& c, const Protocol::JoinGuild& r);
  std::vector<Outgoing> LeaveTheGuild(const Call& c, const Protocol::ExitGuild& r);
  std::vector<Outgoing> SetATrigger(const Call& c, const Protocol::SetClientGlobalTrigger& r);
  std::vector<Outgoing> OpenAGameSystem(const Call& c, const Protocol::OpenGameSystem& r);
  std::vector<Outgoing> KeepCustomData(const Call& c, const Protocol::SetCustomData& r);
  // The periodic vitality recovery once its period has passed.
  std::vector<Outgoing> RecoverVitality(const Call& c, const Protocol::VitalityRecover& r);
  // The player's most vitality (the character level's VitalityMax; -1 when
  // the rules hold no row for it), and what of `add` fits below it.
  std::int32_t MaxVitalityOf(const Model::GameData& save) const;
  std::int32_t VitalityUpTo(const Model::GameData& save, std::int32_t add) const;
  // The selected deck's profession, among those the save unlocks.
  std::vector<Outgoing> ChooseAProfession(const Call& c, const Protocol::ChangeProfession& r);
  // One held magic item used, or one bought with diamonds and used.
  std::vector<Outgoing> UseAMagicItem(const Call& c, const Protocol::UseMagicItem& r);
  // The level's replay this server keeps (the player's last win of it).
  std::vector<Outgoing> TellAReplay(const Call& c, const Protocol::GetReplay& r);
  void KeepALevelReplay(Player& player, const Model::FinishLevelInfo& info, std::int32_t star);
  std::vector<Outgoing> TellTheBattleBrief(const Call& c, const Protocol::GetBattleBrief& r);
  // A cleared main level's extra reward after its advert, once.
  std::vector<Outgoing> ClaimAnExtraLevelReward(const Call& c, const Protocol::AdsClaimExLevelReward& r);
  std::vector<Outgoing> FinishABlackIronRun(const Call& c, const Protocol::FinishBlackIronActivity& r);
  // The current match's battle finished: its stakes when won, the match
  // closed either way.
  std::vector<Outgoing> FinishAMatch(const Call& c, const Protocol::FinishBattle& r);
  // A card's first share, and the invitations a card's owner hands out and
  // another player redeems once.
  std::vector<Outgoing> ShareACard(const Call& c, const Protocol::SocialShareNewCard& r);
  std::vector<Outgoing> IssueACardInvitation(const Call& c, const Protocol::GetCardInvitationCode& r);
  std::vector<Outgoing> RedeemAnInvitation(const Call& c, const Protocol::GetInvitationReward& r);
  std::vector<Outgoing> ReportAClientError(const Call& c, const Protocol::DebugClientError& r);
  std::vector<Outgoing> AddADebugHotpot(const Call& c, const Protocol::DebugAddHotpot& r);
  std::vector<Outgoing> AddADebugBattleNotify(const Call& c, const Protocol::DebugAddBattleNotify& r);
  // Serve under the state lock.
  std::vector<Outgoing> ServeLocked(std::uint64_t session, std::string_view type, const Vessa::Boxed& body,
                                    std::int32_t channel);
  // Each currency push of `out` as a prepared document of its shape.
  void PrepareCurrencyPushes(std::vector<Outgoing>& out);
  // A currency push's document for one currency and reason, and where its
  // two amounts are (Unusable: the writer's document could not be read).
  struct CurrencyShape {
    std::vector<std::uint8_t> Bytes;
    std::size_t ValueAt = 0, IncrementAt = 0;
    bool Unusable = false;
  };
  // The player's last login answer with this time and digest, when only they
  // differ from it.
  std::optional<Vessa::Boxed> PatchedAnswer(Player& player, Vessa::DateTime now, const Vessa::NullableString& digest);
  Vessa::Boxed LoginAnswer(Player& player, const std::shared_ptr<Protocol::GameLoginResult>& answer);
  // The heartbeat's answer at `now`, the record writer's bytes.
  Vessa::Boxed HeartBeatAnswer(Vessa::DateTime now);
  // Makes `session` the player's one session: the kicks of any other.
  std::vector<Outgoing> TakeOver(std::uint64_t session, std::int64_t playerId);
  std::vector<Outgoing> LogIn(std::uint64_t session, std::int64_t playerId, std::int32_t channel);
  std::vector<Outgoing> ByRoute(std::string_view type, std::int32_t channel, Vessa::Boxed answer = Vessa::Boxed());
  // A level start: its vitality, or the missing vitality's diamonds when
  // the request asks for that.
  std::vector<Outgoing> StartALevel(const Call& c, const Protocol::StartLevel& request);
  // A level's finish: its stars, its first clear's rewards and the play
  // closed.
  std::vector<Outgoing> FinishALevel(const Call& c, const Protocol::FinishLevel& request);
  // A card's level-up: its rarity's next row, paid in cards, gold and rings
  // (the missing gold in diamonds when asked).
  std::vector<Outgoing> LevelUpACard(const Call& c, const Protocol::PetLevelUp& request);
  // ---- the economy: chests and the draws from reward pools ----
  // A chest's opening: its time, its stars or its price, then a draw from
  // its pool.
  std::vector<Outgoing> OpenAChest(const Call& c, const Protocol::OpenChest& request);
  // A hotpot from a hotpot slot into the first free cooking slot, done
  // after its hotpot's cooking time.
  std::vector<Outgoing> CookAHotpot(const Call& c, const Protocol::StartCooking& request);
  // A cooked hotpot collected (before its time for diamonds at the shop's
  // rate): its fixed reward and a draw from each of its pools.
  std::vector<Outgoing> CollectAHotpot(const Call& c, const Protocol::GetCookingReward& request);
  // Opens the next slots of the decks for their price (gold, or diamonds for
  // what gold lacks when the request allows).
  std::vector<Outgoing> OpenEquipSlots(const Call& c, const Protocol::OpenPetSlot& request);
  std::vector<Outgoing> OpenAHotpotSlot(const Call& c, const Protocol::OpenHotpotSlot& request);
  std::vector<Outgoing> OpenAStove(const Call& c, const Protocol::OpenCookingSlot& request);
  // The next hotpot slot (`cooking` false) or stove opened: at the
  // character level its opening curve names, for its price in gold (the
  // missing gold in diamonds at the shop's rate when asked).
  std::vector<Outgoing> OpenASlot(Player& player, bool cooking, std::int32_t index, bool consumeDiamond,
                                  std::int32_t channel);
  // A shop chest bought: within its daily count and out of its cool-down,
  // paid in its currency (the missing gold in diamonds when asked) or, for
  // the one the advert pays, free; then a draw from its pool.
  std::vector<Outgoing> BuyAShopChest(const Call& c, const Protocol::ShopOpenChest& request);
  // The shop and advert configuration the rules read (null: none).
  const Model::ShopConfig* ShopRules() const;
  const Model::AdsConfig* AdsRules() const;
  std::vector<Outgoing> RewardAVitalityAdvert(const Call& c, const Protocol::AdsRecoverVitality& request);
  std::vector<Outgoing> RewardACookingAdvert(const Call& c, const Protocol::AdsCookingSpeedUp& request);
  // A rewarded advert's reward: within the day's count of adverts, the
  // vitality it restores or the minutes it takes off a stove's cooking.
  std::vector<Outgoing> RewardAnAdvert(Player& player, const Protocol::AdsRecoverVitality* vitality,
                                       const Protocol::AdsCookingSpeedUp* speedUp, std::int32_t channel);
  // The ring chest: once the rings reach the player configuration's
  // banking cap, they go into it; a draw of the ring chest pool of the
  // character level.
  std::vector<Outgoing> OpenTheRingChest(std::int64_t playerId, Player& player, std::int32_t channel);
  // One draw of `pool` for the player, from the server's own generator
  // (seeded by the player and the player's count of draws, never the clock).
  std::shared_ptr<Model::RewardInfo> Draw(std::int64_t playerId, Player& player, const Model::RewardPool& pool);
  // One draw of the entry of `pool` for the player's level (its rank or
  // character level, as the pool is segmented), the same way.
  std::shared_ptr<Model::RewardInfo> Draw(std::int64_t playerId, Player& player, const Model::RewardPoolEx& pool);
  // Adds the whole reward to the save with its pushes (GrantReward).
  void Grant(Model::GameData& save, const Model::RewardInfo& reward, Model::CurrencyUpdateIntents intent,
             std::vector<Outgoing>& pushes) const;
  // Writes the player's save to the store when one is set and the save
  // changed since the last write.
  void Keep(std::int64_t playerId, Player& player);

  std::vector<Outgoing> Purchase(const Call& c, const Protocol::PurchaseInAppProduct& request);

  // The quest, season, mail, daily-task, site, island and solo adventure
  // requests (game_server_progress.cpp): their answers with the pushes
  // before them.
  static std::vector<Outgoing> Refused(std::string_view status, std::int32_t channel);
  std::vector<Outgoing> ModifyQuests(const Call& c, const Protocol::ModifyQuestProgress& request);
  std::vector<Outgoing> ClaimQuest(const Call& c, const Protocol::ClaimQuestReward& request);
  std::vector<Outgoing> BuyOfferedQuest(const Call& c, const Protocol::BuyTimeLimitedQuest& request);
  std::vector<Outgoing> MarkAQuestSeen(const Call& c, const Protocol::UpdateQuestIsNew& r);
  std::vector<Outgoing> BuyFromSiteShop(const Call& c, const Protocol::BuySiteShopItem& request);
  std::vector<Outgoing> ClaimDailyTask(const Call& c, const Protocol::ClaimDailyTaskReward& request);
  std::vector<Outgoing> ClaimDailySign(const Call& c, const Protocol::ClaimDailySignReward& request);
  std::vector<Outgoing> ClaimDailyAds(const Call& c, const Protocol::ClaimDailyAdsReward& request);
  std::vector<Outgoing> ResetTheDay(const Call& c, const Protocol::DailyResetTime& r);
  std::vector<Outgoing> ClaimMail(const Call& c, const Protocol::ClaimMailReward& request);
  std::vector<Outgoing> ReadTheMail(const Call& c, const Protocol::ReadMail& r);
  std::vector<Outgoing> ClaimSeasonLevel(const Call& c, const Protocol::ClaimSeasonLevelReward& request);
  std::vector<Outgoing> MoveTheShip(const Call& c, const Protocol::UpdateShipPosition& r);
  std::vector<Outgoing> StartSolo(const Call& c, const Protocol::StartSoloAdventure& request);
  std::vector<Outgoing> FinishSolo(const Call& c, const Protocol::FinishSoloAdventure& request);
  // A won solo adventure's reward: the common rewards at the character
  // level, its cards and one extra currency drawn by the server's generator.
  std::shared_ptr<Model::RewardInfo> SoloReward(Player& player);
  std::vector<Outgoing> StartAnIslandBattle(const Call& c, const Protocol::StartResIslandBattle& r);
  std::vector<Outgoing> FinishAnIslandBattle(const Call& c, const Protocol::FinishResIslandBattle& r);
  std::vector<Outgoing> CancelAnIslandBattle(const Call& c, const Protocol::CancelResIslandBattle& r);
  std::vector<Outgoing> ClaimAnIsland(const Call& c, const Protocol::ClaimResIsland& request);
  std::vector<Outgoing> OpenASiteChest(const Call& c, const Protocol::OpenSiteChest& request);
  // The home page's requests (game_server_home.cpp): matches and revenge,
  // the TV and the stored replays, a stove's protection, a lost hotpot, the
  // cats and the season chest.
  // A match found (the second sample player) or a revenge match (the
  // attacker of a defence notification), kept as the save's current match.
  std::vector<Outgoing> RefreshAMatch(const Call& c, const Protocol::RefreshBattle& request);
  std::vector<Outgoing> RefreshARevenge(const Call& c, const Protocol::RefreshRevenge& request);
  // The match against `level`: its seed from the player's draws, its
  // reference score from the level's three-star score.
  void FillMatch(std::int64_t playerId, Player& player, Model::BattleMatchInfo& match, const std::string& level);
  std::vector<Outgoing> TellTheTVReplays(const Call& c, const Protocol::GetTVReplays& r);
  std::vector<Outgoing> TellANewTVReplay(const Call& c, const Protocol::GetNewTVReplays& r);
  std::vector<Outgoing> TellABattleReplay(const Call& c, const Protocol::GetBattleReplay& r);
  std::vector<Outgoing> TellAPublicInfoByPubId(const Call& c, const Protocol::GetPlayerPublicInfoByPubId& r);
  // The current match's battle begun, for the battle's vitality.
  std::vector<Outgoing> StartAMatch(const Call& c, const Protocol::StartBattle& request);
  std::vector<Outgoing> ProlongAMatch(const Call& c, const Protocol::ProlongBattleTime& r);
  std::vector<Outgoing> CancelAMatch(const Call& c, const Protocol::CancelBattle& r);
  std::vector<Outgoing> ProtectAStove(const Call& c, const Protocol::ProtectCookingSlot& request);
  std::vector<Outgoing> SetUpADefense(const Call& c, const Protocol::SetupDefenseTower& r);
  std::vector<Outgoing> ClearALostHotpot(const Call& c, const Protocol::ClearLostHotpot& request);
  std::vector<Outgoing> EmptyTheGoldCat(const Call& c, const Protocol::GoldCatReceive& r);
  std::vector<Outgoing> EmptyTheRingCat(const Call& c, const Protocol::RingCatReceive& r);
  // The gold cat (`gold`) or the ring cat emptied: what it made since its
  // last collection, by the character level's rate, up to its store.
  std::vector<Outgoing> EmptyACat(Player& player, bool gold, std::int32_t channel);
  std::vector<Outgoing> OpenTheSeasonChest(const Call& c, const Protocol::ClaimSeasonChestReward& r);
  // The shop's cards and strengthenings and a card's own strengthening
  // (game_server_shop.cpp).
  std::vector<Outgoing> BuyShopCards(const Call& c, const Protocol::ShopBuyCard& request);
  std::vector<Outgoing> BuyAStrengthening(const Call& c, const Protocol::ShopBuyStrengthen& request);
  std::vector<Outgoing> StrengthenACard(const Call& c, const Protocol::PetStrengthen& request);
  std::vector<Outgoing> EndAShopStrengtheningCoolDown(const Call& c, const Protocol::ShopClearStrengthenCD& request);
  std::vector<Outgoing> EndACardStrengtheningCoolDown(const Call& c, const Protocol::PetClearStrengthenCD& request);
  // The shop entry's (`shopEntry`) or the card's strengthening cool-down
  // of `key` ended for its rest in diamonds.
  std::vector<Outgoing> EndAStrengtheningCoolDown(Player& player, const Vessa::NullableString& key, std::int32_t channel,
                                                  bool shopEntry);
  // The guild requests the game server answers itself (membership lives in
  // the save, the one guild of the loopback world in the samples).
  std::vector<Outgoing> RecommendGuilds(const Call& c, const Protocol::GetRecommendedGuilds& r);
  std::vector<Outgoing> SearchTheGuilds(const Call& c, const Protocol::SearchGuild& r);
  std::vector<Outgoing> TellAGuild(const Call& c, const Protocol::GetGuildData& r);
  std::vector<Outgoing> FoundAGuild(const Call& c, const Protocol::CreateGuild& r);
  std::vector<Outgoing> RequestACard(const Call& c, const Protocol::GuildRequestCard& r);
  std::vector<Outgoing> SupplyACard(const Call& c, const Protocol::GuildSupplyCard& request);
  std::vector<Outgoing> ClaimAWeeklyReward(const Call& c, const Protocol::ClaimGuildWeeklyReward& r);
  std::vector<Outgoing> TellAGuildInvitationCode(const Call& c, const Protocol::GetGuildInvitationCode& r);
  std::vector<Outgoing> EditTheGuild(const Call& c, const Protocol::EditGuild& r);
  std::vector<Outgoing> KickAMember(const Call& c, const Protocol::KickGuildMember& r);
  std::vector<Outgoing> ChangeAMemberTitle(const Call& c, const Protocol::ChangeGuildMemberTitle& r);
  std::vector<Outgoing> StartAnAdventure(const Call& c, const Protocol::StartGuildAdventure& r);
  std::vector<Outgoing> EnterAnAdventure(const Call& c, const Protocol::EnterGuildAdventure& r);
  std::vector<Outgoing> FinishAnAdventure(const Call& c, const Protocol::FinishGuildAdventure& r);
  std::vector<Outgoing> ClaimAnAdventureReward(const Call& c, const Protocol::ClaimGuildAdventureReward& r);
  // Every guild of the loopback world but the one `held` names.
  std::vector<std::shared_ptr<GuildModel::GuildBriefInfo>> WorldGuilds(const Model::GameData& held) const;
  // A player's place in a served guild: the record's slot, the record as
  // the request found it, and the player's member row.
  struct Membership {
    std::shared_ptr<GuildModel::GuildData>* Slot = nullptr;
    std::shared_ptr<GuildModel::GuildData> Served;
    std::shared_ptr<GuildModel::GuildMemberInfo> Self;
  };
  // The player's place, or the refusal's status when the player is in no
  // guild this server keeps or not on its record.
  std::optional<std::string_view> FindMembership(Player& player, Membership& found);
  // The served guild replaced by a copy of the record the request found,
  // changed by `apply`.
  // What a request about the served guild's adventure is judged by: the
  // player's place, the adventure as the request found it (null: none
  // yet), the time and the adventure's configuration.
  struct AdventureView : Membership {
    std::shared_ptr<GuildModel::GuildAdventureInfo> Running;
    Vessa::DateTime Now;
    const GuildModel::GuildAdventureConfig* Config = nullptr;
  };
  // The view, or the refusal's status as FindMembership's, and
  // "DataNotFound" with `running` when no adventure has begun.
  std::optional<std::string_view> FindAdventure(Player& player, AdventureView& found, bool running);
  void ChangeServedGuild(const Membership& place, const std::function<void(GuildModel::GuildData&)>& apply);
  static Outgoing GuildRecordPush(const std::shared_ptr<GuildModel::GuildData>& guild);
  // The record slot of a guild this server keeps and changes (the samples'
  // served guild, or one created here); null for any other id.
  std::shared_ptr<GuildModel::GuildData>* ServedGuild(const Vessa::NullableString& id);
  // The public profile of a member of one of the world's guilds (the served
  // ones first, then the samples' other guilds), as its member record
  // tells it; null for a player no guild lists.
  std::shared_ptr<Model::PlayerPublicInfo> MemberProfile(std::int64_t playerId) const;
  // What a player who joined or founded a guild is told before the answer:
  // its standing (the save's), then the guild's record when this server
  // keeps it (served guilds are never changed in place: shared, not copied).
  static std::vector<Outgoing> MembershipPushes(const Model::GameData& save,
                                                const std::shared_ptr<GuildModel::GuildData>& guild);
  // A member taken off a guild's record by another member: when the player
  // is one of this server's and the save still names that guild, the save
  // lets it go and the player's session, if any, is told as after an exit.
  void LetAMemberGo(std::int64_t memberId, const std::string& guildId, std::vector<Outgoing>& out);
  // Another member's new title, kept in that player's save the same way
  // and told to the player's session.
  void RetitleAMember(std::int64_t memberId, const std::string& guildId, GuildModel::GuildMemberTitle title,
                      std::vector<Outgoing>& out);
  // A served guild changes by a new record, never in place: an answer being
  // written may still hold the old one.
  void ReplaceServedGuild(std::shared_ptr<GuildModel::GuildData>& slot, std::shared_ptr<GuildModel::GuildData> record);
  // Takes `vitality` (the missing part in diamonds with consumeDiamond) and
  // appends the currency pushes; the refusal's status when the player
  // cannot pay, the save untouched then.
  std::optional<std::string_view> PayVitality(Player& player, std::int32_t vitality, bool consumeDiamond,
                                              std::int32_t& consumed, std::vector<Outgoing>& pushes);
  // Takes `price` in gold (what the gold lacks in diamonds at the shop's
  // rate, with consumeDiamond) and appends a push for each currency taken;
  // the refusal's status when the player cannot pay, the save untouched then.
  std::optional<std::string_view> PayGold(Player& player, std::int32_t price, bool consumeDiamond,
                                          Model::CurrencyUpdateIntents intent, std::vector<Outgoing>& pushes);
  std::vector<Outgoing> StartTheBlackIronActivity(const Call& c, const Protocol::StartBlackIronActivity& request);

  GameServerSettings settings_;
  mutable std::mutex stateLock_;
  Vessa::Networking::IPEndPoint guild_{"127.0.0.1", 0};
  GameLoginContent content_;
  GameRules rules_;
  bool challenged_ = false;
  std::map<std::int64_t, Player> players_;
  std::map<std::uint64_t, std::int64_t> sessions_;
  std::unique_ptr<Vessa::BsonDataWriter> bson_;
  // The sample guild's element of the login answer (it never changes after
  // loading); empty until the first login that carries it.
  std::vector<std::uint8_t> guildElement_;
  // The last heartbeat answer, patched with the next one's time.
  std::shared_ptr<PreparedDocument> heartbeat_;
  std::size_t heartbeatTimeAt_ = 0;
  // The route ByRoute found last (the table's entries live as long as the
  // process).
  const Protocol::MessageRoute* lastRoute_ = nullptr;
  std::map<std::pair<std::int32_t, std::int32_t>, CurrencyShape> currencyShapes_;
  // Moves on whenever what every login answer carries changes.
  std::uint64_t contentGeneration_ = 1;
  std::atomic<std::size_t> unkeptSaves_{0};
  // The guilds created on this server, by id; the guild server takes their
  // members in with the digests this server issues.
  std::map<std::string, std::shared_ptr<GuildModel::GuildData>> createdGuilds_;
  // The served guild's card requests by id, from the samples' board, with
  // the supplies made on this server.
  std::map<std::string, std::shared_ptr<GuildModel::GuildCardRequestData>> cardRequests_;
  bool cardRequestsSeeded_ = false;
  // The card invitations handed out, by code.
  struct Invitation {
    std::int64_t Inviter = 0;
    std::string Card;
  };
  std::map<std::string, Invitation> invitations_;
  void SeedCardRequests();
  std::int32_t RequestedCardCount(const Model::GameData& held, const std::string& pet, float rate) const;
};

}  // namespace Vavovi::Servers
