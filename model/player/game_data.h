/*
 * Holds one player's whole state as a flat record of public members, with nested records behind
 * shared pointers. Fields() pairs each member with its wire name, and the type information built
 * for the record is what reads, writes, compares and clones a save. Two string members, the level
 * keys, have getters that resolve them against the data store; other code reads the remaining
 * members directly, as ConvertFromGameData does with the slot lists. A new save starts with zero
 * numbers, empty lists and null nested records, so a reader has to test a nested record before
 * using it.
 */
#pragma once
// The player's save as the game server sends it at login and after a
// reconnection. The client never sends it back. Saves, packets and the
// reactive tree's paths ("GameData." followed by a field name) depend on the
// field order, the wire names (misspellings included) and the kinds: never
// reorder or rename.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/battle/match_records.h"
#include "model/battle/notify_records.h"
#include "model/config/solo_adventure.h"
#include "model/core/currency_records.h"
#include "model/core/hotpot_records.h"
#include "model/core/model_data.h"
#include "model/core/purchase_records.h"
#include "model/core/shop_records.h"
#include "model/pets/fwd.h"
#include "model/pets/hotpot_info.h"
#include "model/pets/level_progress.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/profession_records.h"
#include "model/pets/record_enums.h"
#include "model/player/daily_tasks.h"
#include "model/player/guild_membership.h"
#include "model/player/mail_records.h"
#include "model/player/player_enums.h"
#include "model/player/state_records.h"
#include "model/player/statistics_records.h"
#include "model/quests/quest_records.h"
#include "model/quests/site_records.h"

namespace Vavovi::Model {

// A plain copy of this struct would copy the shared pointers and not the records behind them, so a
// change to a pet through one copy would show in the other. An independent save comes from Clone
// of the type information, which makes new nested records.
struct GameData final : Vessa::RootObject {
  // Goes with VESSA_DEFINE_TYPE in game_data.cpp, which gives the type its name.
  VESSA_DECLARE_TYPE()
  std::int64_t Id = 0;
  // A NaN here makes the save unequal even to its own clone, because NaN never compares equal to
  // itself.
  double OnlineTimeHours = 0;
  bool PlayerNameCreated = false;
  // Null and empty are different values. JSON keeps a null name, but the binary encoding brings it
  // back as an empty string, so a save with a null name no longer equals itself after a binary
  // round trip.
  Vessa::NullableString PlayerName;
  std::int32_t CharacterLevel = 0;
  std::int32_t Experience = 0;
  std::int32_t Vitality = 0;
  // The balances are plain signed 32-bit numbers and nothing in this record clamps them. Code that
  // spends 30 from a Gold of 20 leaves -10, so the check belongs before the subtraction.
  std::int32_t Gold = 0;
  std::int32_t Diamond = 0;
  std::int32_t Star = 0;
  std::int32_t Ring = 0;
  std::int32_t BattleRank = 0;
  std::int32_t RankMax = 0;
  std::int32_t Wasabi = 0;
  std::int32_t Ketchup = 0;
  std::int32_t Beer = 0;
  std::int32_t Sala = 0;
  std::int32_t SoySauce = 0;
  std::int32_t Jam = 0;
  std::int32_t BlackIronCoin = 0;
  std::vector<std::shared_ptr<PlayerInventoryItem>> InventoryItems;
  std::int32_t Charge = 0;
  std::int32_t AverageDefendTowerCount = 0;
  std::int32_t DefendTowerMin = 0;
  std::int32_t DefendTowerMax = 0;
  // Null in a new save, like the other single nested records below.
  std::shared_ptr<CharacterAbilityInfo> CharacterAbility;
  // JSON writes these by enumerator name, for example ["Guild"]. A name the reader doesn't know is
  // not dropped: it becomes GoldCat and the list keeps its length, so a GoldCat entry can also
  // stand for a system this build has no name for.
  std::vector<GameSystemEnum> OpenedGameSystem;
  std::vector<std::shared_ptr<MagicItemState>> MagicItems;
  std::vector<std::shared_ptr<PlayerStoryRewardItem>> StoryRewards;
  std::shared_ptr<ChestState> ChallengeChest;
  std::shared_ptr<ChestState> RingChest;
  std::shared_ptr<ChestState> TimerChest;
  std::shared_ptr<ChestState> GoldBuyingChest;
  std::shared_ptr<ProtectionCatState> ProtectionCat;
  // The key of a level in the data store, not the level itself. GetCurrentLevelObject() resolves
  // it, and null is a valid value that resolves to no object.
  Vessa::NullableString CurrentLevel;
  Vessa::NullableString TopMainLevel;
  // Nothing here ties this flag to CurrentLevel or LevelStartTime; code that starts or ends a
  // level has to change them together.
  bool IsLevelStarted = false;
  std::vector<std::shared_ptr<PlayerLevelItem>> MainLevels;
  // The order is part of the save's value: two saves with the same pets in another order compare
  // as different.
  std::vector<std::shared_ptr<PlayerPetItem>> Pets;
  std::vector<std::shared_ptr<PlayerCardDeck>> CardDecks;
  // The empty braces give the enumerator with value zero, which is CardDeckTypes::A. An unknown
  // deck name in JSON also reads as A, so A doesn't prove that the player chose it.
  CardDeckTypes SelectedAttackCardDeck{};
  CardDeckTypes SelectedDefendCardDeck{};
  std::vector<std::shared_ptr<PlayerPetItem>> AttackPetsForRead;
  std::int32_t EquipPetAttackSlots = 0;
  std::int32_t RefreshBattleTimes = 0;
  std::int32_t RefreshBattleGold = 0;
  std::shared_ptr<BattleMatchInfo> CurrentBattleMatch;
  // Independent of CurrentBattleMatch as far as this record goes: the flag can be true while the
  // pointer is null, so test the pointer before following it.
  bool IsBattleStarted = false;
  std::vector<std::shared_ptr<BattleNotifyItem>> BattleNotifyItems;
  // A slot's position is its identity. ConvertFromGameData reports the position as
  // HotpotBattleItem::Index, so removing an entry from the middle would renumber the later ones.
  // Entries may be null, and that function skips them without closing the gap.
  std::vector<std::shared_ptr<HotpotSlotItem>> HotpotSlots;
  // Numbered separately from HotpotSlots, so index 0 exists in both lists and an index means
  // nothing without knowing which list it belongs to.
  std::vector<std::shared_ptr<CookingSlotItem>> CookingSlots;
  std::int32_t ChapterOpeningIndex = 0;
  // Holds strings only, while Sites below holds the records. Nothing in this type keeps the two
  // lists in step.
  std::vector<Vessa::NullableString> OpenedSites;
  std::vector<std::shared_ptr<::Vavovi::QuestModel::PlayerSiteItem>> Sites;
  std::vector<std::shared_ptr<DailyTaskSlotItem>> DailyTaskSlots;
  // An entry whose ShopItem is null is an ordinary quest and one with a ShopItem stands for a
  // site's offer. The null has to survive every encoding, since it is the only thing that tells
  // the two apart.
  std::vector<std::shared_ptr<::Vavovi::QuestModel::PlayerQuest>> Quests;
  std::vector<Vessa::NullableString> DailyQuestsOffer;
  std::vector<Vessa::NullableString> WeeklyQuestsOffer;
  // The times take part in comparison down to a single tick, so rounding one on the way through an
  // encoding would make the save differ.
  Vessa::DateTime DataCreateTime;
  // This and RingCat are times as well, although their names lack the ending of the others.
  Vessa::DateTime GoldCat;
  Vessa::DateTime RingCat;
  Vessa::DateTime WasabiTime;
  // The wire name has the same spelling as this member, which differs from the Ketchup balance
  // above. A search for one spelling won't find the other.
  Vessa::DateTime KechupTime;
  Vessa::DateTime BeerTime;
  Vessa::DateTime SalaTime;
  Vessa::DateTime SoySauceTime;
  Vessa::DateTime JamTime;
  Vessa::DateTime LevelStartTime;
  Vessa::DateTime BattleProtectEndTime;
  Vessa::DateTime LastVitalityRecoverTime;
  Vessa::DateTime DailyResetTime;
  Vessa::DateTime WeeklyResetTime;
  Vessa::DateTime PlayingEndTime;
  Vessa::DateTime RefreshBattleResetTime;
  Vessa::DateTime LastResIslandRefreshTime;
  Vessa::DateTime LastSoloAdvRefreshTime;
  Vessa::DateTime LastMailReceiveTimeLocal;
  Vessa::DateTime LastSystemMailTime;
  Vessa::DateTime LastDailySignTime;
  // A list and not a map: nothing here stops two entries from having the same key, and the order
  // of entries is kept.
  std::vector<std::shared_ptr<KeyValueItem>> CustomDatas;
  // Null in a new save; test it before reading the position.
  std::shared_ptr<::Vavovi::QuestModel::ShipPositionItem> ShipPosition;
  std::vector<Vessa::NullableString> DisabledClientGlobalTriggers;
  // One record, while the two members after it are lists of the same record type. The similar
  // names make them easy to confuse.
  std::shared_ptr<ShopCardItem> ShopCards;
  std::vector<std::shared_ptr<ShopCardItem>> ShopCardItems;
  std::vector<std::shared_ptr<ShopCardItem>> ShopCardStrengthen;
  std::vector<std::shared_ptr<PlayerShopChestItem>> ShopChests;
  std::int32_t AdViewTimesDaily = 0;
  std::int32_t TotalDailyAdsCount = 0;
  std::int32_t DailyAdsRewardIndex = 0;
  std::int32_t DailyAdsRewardGroup = 0;
  std::int32_t DailySignRewardIndex = 0;
  std::vector<std::shared_ptr<PromotionItem>> Promotions;
  // Null in a new save and when the incoming data has no such node. A null pointer also survives
  // the binary encoding, unlike a null string. Calls such as GetIsClaimable need a null test
  // first.
  std::shared_ptr<PlayerGuildData> Guild;
  // These two counters live outside PlayerGuildData, so PlayerGuildData::Reset() leaves them as
  // they are.
  std::int32_t GuildCardRequestTimes = 0;
  std::int32_t GuildCardSupplyTimes = 0;
  std::vector<std::shared_ptr<PlayerSoloAdventureItem>> SoloAdventureItems;
  std::shared_ptr<PlayerSeasonData> SeasonData;
  std::vector<DevAuthority> Authority;
  // Cloning another save into this one puts a new object here instead of filling the old one. Code
  // that keeps its own pointer to Stats across such an update goes on reading the old numbers, so
  // fetch it from the save each time. The entries of Pets are replaced in the same way.
  std::shared_ptr<PlayerBriefInfo> Stats;
  std::vector<std::shared_ptr<MailState>> Mails;
  bool NewMailFlag = false;

  // Neither getter is cached: each looks the key up in the data store.
  template <class Target = ::Vavovi::Model::LevelBasicInfo>
  std::shared_ptr<Target> GetCurrentLevelObject() const {
    // Gives null for a null key, for a key the store doesn't have and for a key whose object is of
    // another type: with CurrentLevel set to the key of a PetInfo the result is null, not a
    // wrongly typed pointer. Being a template, the body is compiled only where a caller uses it,
    // so this header doesn't need the definition of Target.
    return ModelData::GetObject<Target>(CurrentLevel);
  }
  template <class Target = ::Vavovi::Model::LevelBasicInfo>
  std::shared_ptr<Target> GetTopMainLevelObject() const {
    // The same three null cases apply. A save can name a level that the loaded data lacks, so
    // callers must handle null even when TopMainLevel is set.
    return ModelData::GetObject<Target>(TopMainLevel);
  }

  // A static table of wire names and member pointers that needs no instance. The compiler checks
  // that a named member exists, but not that the string matches it, nor that a newly declared
  // member has been added to the table.
  static constexpr auto Fields() {
    using Vessa::Field;
    using T = GameData;
    // The entries follow the declaration order above, from Id to NewMailFlag. Keeping both lists
    // parallel lets a missing or swapped entry be found by reading them side by side.
    return Vessa::FieldList{Field("Id", &T::Id),
                            Field("OnlineTimeHours", &T::OnlineTimeHours),
                            Field("PlayerNameCreated", &T::PlayerNameCreated),
                            Field("PlayerName", &T::PlayerName),
                            Field("CharacterLevel", &T::CharacterLevel),
                            Field("Experience", &T::Experience),
                            Field("Vitality", &T::Vitality),
                            Field("Gold", &T::Gold),
                            Field("Diamond", &T::Diamond),
                            Field("Star", &T::Star),
                            Field("Ring", &T::Ring),
                            Field("BattleRank", &T::BattleRank),
                            Field("RankMax", &T::RankMax),
                            Field("Wasabi", &T::Wasabi),
                            Field("Ketchup", &T::Ketchup),
                            Field("Beer", &T::Beer),
                            Field("Sala", &T::Sala),
                            Field("SoySauce", &T::SoySauce),
                            Field("Jam", &T::Jam),
                            Field("BlackIronCoin", &T::BlackIronCoin),
                            Field("InventoryItems", &T::InventoryItems),
                            Field("Charge", &T::Charge),
                            Field("AverageDefendTowerCount", &T::AverageDefendTowerCount),
                            Field("DefendTowerMin", &T::DefendTowerMin),
                            Field("DefendTowerMax", &T::DefendTowerMax),
                            Field("CharacterAbility", &T::CharacterAbility),
                            Field("OpenedGameSystem", &T::OpenedGameSystem),
                            Field("MagicItems", &T::MagicItems),
                            Field("StoryRewards", &T::StoryRewards),
                            Field("ChallengeChest", &T::ChallengeChest),
                            Field("RingChest", &T::RingChest),
                            Field("TimerChest", &T::TimerChest),
                            Field("GoldBuyingChest", &T::GoldBuyingChest),
                            Field("ProtectionCat", &T::ProtectionCat),
                            Field("CurrentLevel", &T::CurrentLevel),
                            Field("TopMainLevel", &T::TopMainLevel),
                            Field("IsLevelStarted", &T::IsLevelStarted),
                            Field("MainLevels", &T::MainLevels),
                            Field("Pets", &T::Pets),
                            Field("CardDecks", &T::CardDecks),
                            Field("SelectedAttackCardDeck", &T::SelectedAttackCardDeck),
                            Field("SelectedDefendCardDeck", &T::SelectedDefendCardDeck),
                            Field("AttackPetsForRead", &T::AttackPetsForRead),
                            Field("EquipPetAttackSlots", &T::EquipPetAttackSlots),
                            Field("RefreshBattleTimes", &T::RefreshBattleTimes),
                            Field("RefreshBattleGold", &T::RefreshBattleGold),
                            Field("CurrentBattleMatch", &T::CurrentBattleMatch),
                            Field("IsBattleStarted", &T::IsBattleStarted),
                            Field("BattleNotifyItems", &T::BattleNotifyItems),
                            Field("HotpotSlots", &T::HotpotSlots),
                            Field("CookingSlots", &T::CookingSlots),
                            Field("ChapterOpeningIndex", &T::ChapterOpeningIndex),
                            Field("OpenedSites", &T::OpenedSites),
                            Field("Sites", &T::Sites),
                            Field("DailyTaskSlots", &T::DailyTaskSlots),
                            Field("Quests", &T::Quests),
                            Field("DailyQuestsOffer", &T::DailyQuestsOffer),
                            Field("WeeklyQuestsOffer", &T::WeeklyQuestsOffer),
                            Field("DataCreateTime", &T::DataCreateTime),
                            Field("GoldCat", &T::GoldCat),
                            Field("RingCat", &T::RingCat),
                            Field("WasabiTime", &T::WasabiTime),
                            Field("KechupTime", &T::KechupTime),
                            Field("BeerTime", &T::BeerTime),
                            Field("SalaTime", &T::SalaTime),
                            Field("SoySauceTime", &T::SoySauceTime),
                            Field("JamTime", &T::JamTime),
                            Field("LevelStartTime", &T::LevelStartTime),
                            Field("BattleProtectEndTime", &T::BattleProtectEndTime),
                            Field("LastVitalityRecoverTime", &T::LastVitalityRecoverTime),
                            Field("DailyResetTime", &T::DailyResetTime),
                            Field("WeeklyResetTime", &T::WeeklyResetTime),
                            Field("PlayingEndTime", &T::PlayingEndTime),
                            Field("RefreshBattleResetTime", &T::RefreshBattleResetTime),
                            Field("LastResIslandRefreshTime", &T::LastResIslandRefreshTime),
                            Field("LastSoloAdvRefreshTime", &T::LastSoloAdvRefreshTime),
                            Field("LastMailReceiveTimeLocal", &T::LastMailReceiveTimeLocal),
                            Field("LastSystemMailTime", &T::LastSystemMailTime),
                            Field("LastDailySignTime", &T::LastDailySignTime),
                            Field("CustomDatas", &T::CustomDatas),
                            Field("ShipPosition", &T::ShipPosition),
                            Field("DisabledClientGlobalTriggers", &T::DisabledClientGlobalTriggers),
                            Field("ShopCards", &T::ShopCards),
                            Field("ShopCardItems", &T::ShopCardItems),
                            Field("ShopCardStrengthen", &T::ShopCardStrengthen),
                            Field("ShopChests", &T::ShopChests),
                            Field("AdViewTimesDaily", &T::AdViewTimesDaily),
                            Field("TotalDailyAdsCount", &T::TotalDailyAdsCount),
                            Field("DailyAdsRewardIndex", &T::DailyAdsRewardIndex),
                            Field("DailyAdsRewardGroup", &T::DailyAdsRewardGroup),
                            Field("DailySignRewardIndex", &T::DailySignRewardIndex),
                            Field("Promotions", &T::Promotions),
                            Field("Guild", &T::Guild),
                            Field("GuildCardRequestTimes", &T::GuildCardRequestTimes),
                            Field("GuildCardSupplyTimes", &T::GuildCardSupplyTimes),
                            Field("SoloAdventureItems", &T::SoloAdventureItems),
                            Field("SeasonData", &T::SeasonData),
                            Field("Authority", &T::Authority),
                            Field("Stats", &T::Stats),
                            Field("Mails", &T::Mails),
                            Field("NewMailFlag", &T::NewMailFlag)};
  }
};


}  // namespace Vavovi::Model
