#pragma once
// GameDataCache: the logged-in player's save in memory, its lookup tables,
// the load-time repairs and the publication of the save in a reactive tree
// ("GameData", "GameDataMapped.*", "GameDataComputed.*"). Shared model code:
// no engine calls.
//
// Construction rule: a derived cache overrides the raisers (OnDataSet,
// OnQuestAdded, ...). A C++ constructor runs only the base's versions, so no
// constructor sets data: build the cache, then call SetData (Create does
// both), and the derived raisers hear the first save too.
//
// SetData is one step: the new tables are built from the new save and the
// repairs run while no listener can run; only then does the new state take
// the old one's place, and the tree publication and the events the rebuild
// collected follow. A listener therefore always sees a whole cache, and a
// failure while building leaves the old state whole.
//
// Another account (another player id) leaves nothing of the first answering:
// every table is emptied first, the mirror listeners of the previous
// publication are released, the mapped tree children that the previous save
// wrote are cleared and the guild goes. A reconnection of the same player
// keeps its guild.
//
// Threads: main thread only; nothing is locked.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/disposable.h"
#include "framework/foundation/event.h"
#include "framework/foundation/text.h"
#include "framework/foundation/unique_multi_dictionary.h"
#include "framework/reactive/rez_path.h"
#include "framework/reactive/rez_tree.h"
#include "framework/reactive/rez_event_handle.h"
#include "model/cache/cache_events.h"
#include "model/cache/daily_task_collection.h"
#include "model/pets/stick_records.h"
#include "model/config/ads_config.h"
#include "model/config/battle_config.h"
#include "model/config/game_config.h"
#include "model/config/island_battle.h"
#include "model/config/shop_config.h"
#include "model/config/social_config.h"
#include "model/player/game_data.h"

// The event fields' listener code (the handle, its event, the slot lists)
// is compiled once, in game_data_cache_event_handles*.cpp, rather than in
// every unit that adds a listener: built wherever the cache was, it took the
// cache's own unit past 2 GiB to compile.
#define DUDOD_CACHE_EVENT_HANDLE(Raiser, Field, Type) \
  extern template class Vessa::Rez::RezEventHandle<std::shared_ptr<::Vavovi::Protocol::Type>>;
DUDOD_CACHE_EVENTS(DUDOD_CACHE_EVENT_HANDLE)
#undef DUDOD_CACHE_EVENT_HANDLE
extern template class Vessa::Rez::RezEventHandle<std::shared_ptr<::Vavovi::QuestModel::PlayerSiteItem>>;
extern template class Vessa::Rez::RezEventHandle<std::shared_ptr<::Vavovi::Model::PlayerPetItem>>;
extern template class Vessa::Rez::RezEventHandle<std::shared_ptr<::Vavovi::Model::PlayerStickItem>>;

namespace Vavovi::Protocol {
// The one push the cache takes that no event carries (UpdateSiteStatus).
struct SiteStatusNotify;
}  // namespace Vavovi::Protocol

namespace Vavovi::Storage {

// Hash and equality for text keys looked up by view.
struct TextKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
template <class V>
using TextMap = std::unordered_map<std::string, V, TextKeyHash, std::equal_to<>>;
using TextSet = std::unordered_set<std::string, TextKeyHash, std::equal_to<>>;

class GameDataCache {
public:
  using RezPath = Vessa::Rez::RezPath;
  using RezTree = Vessa::Rez::RezTree;

  // One tree refresh of a raiser: the path, the field of the save it shows
  // (none for a path that holds no value) and the element of a list field
  // (-1: the field itself).
  struct Refresh {
    RezPath Path;
    std::string_view Field;
    std::int32_t Index = -1;
  };

  static constexpr std::int32_t MaxEquipPetSlot = 6;
  // The largest list position a server-chosen index may create. A larger one
  // is refused with a log line instead of allocating.
  static constexpr std::int32_t MaxServerListIndex = 4096;

  static const RezPath& Rez_ServerTimePath();
  static const RezPath& Rez_GameData();
  static const RezPath& Rez_Mapped_Levels();
  static const RezPath& Rez_Mapped_StoryRewards();
  static const RezPath& Rez_Mapped_Pets();
  static const RezPath& Rez_Mapped_CustomDatas();
  static const RezPath& Rez_Mapped_GlobalTriggers();
  static const RezPath& Rez_Mapped_OpenSystems();
  static const RezPath& Rez_Computed_NextLevelExperience();
  static const RezPath& Rez_Computed_MaxVitality();
  static const RezPath& Rez_Computed_MaxGold();
  static const RezPath& Rez_Computed_MaxRing();
  static const RezPath& Rez_Computed_MaxGoldCat();
  static const RezPath& Rez_Computed_MaxRingCat();
  static const RezPath& Rez_Computed_IsChallengeCatMaxReached();
  static const RezPath& Rez_Computed_HasTutorialLevel();
  static const RezPath& Rez_Computed_ExperienceValueRate();
  static const RezPath& Rez_Computed_GoldValueRate();
  static const RezPath& Rez_Computed_RingValueRate();

  GameDataCache();
  virtual ~GameDataCache();
  GameDataCache(const GameDataCache&) = delete;
  GameDataCache& operator=(const GameDataCache&) = delete;

  // Builds a T and then sets the save, so T's raisers run for it.
  template <class T>
  static std::shared_ptr<T> Create(std::shared_ptr<Model::GameData> data) {
    auto cache = std::make_shared<T>();
    cache->SetData(std::move(data));
    return cache;
  }

  const std::shared_ptr<Model::GameData>& Data() const { return _data; }
  std::mt19937& Random() { return _rnd; }
  const std::shared_ptr<RezTree>& ModelTree() const { return _rezTree; }

  // Adopts the very record (no copy), rebuilds the tables and repairs the
  // save with every announcement held back, takes the new state in, then
  // publishes it, raises what the rebuild collected and calls OnDataSet.
  // Null is an argument-null error and changes nothing. A listener that
  // throws stops its own raise; the others still run and the first error
  // reaches the caller at the end, with the new state in place.
  void SetData(std::shared_ptr<Model::GameData> data);
  // Binds to another tree (nothing is removed from the previous one) and
  // publishes the save there when one is set. Null: argument-null error.
  void SetRez(std::shared_ptr<RezTree> rezTree);
  // The rebuild step of SetData on the current save (the same one step, no
  // publication); an invalid-operation error without a save.
  void RebuildGameDataCache();

  // Each does nothing for null; else replaces the table's contents.
  void RebuildLevelCache(const std::vector<std::shared_ptr<Model::PlayerLevelItem>>* data);
  void RebuildBattleNotifyItems(const std::vector<std::shared_ptr<Model::BattleNotifyItem>>* items);
  void RebuildResourceIslands(const std::vector<std::shared_ptr<Model::ResourceIslandBattleData>>* items);

  // The chest item at `index`, created in an empty position; null without a
  // save, and for an index below 0 or above MaxServerListIndex (logged).
  std::shared_ptr<Model::PlayerShopChestItem> GetOrCreateShopItem(std::int32_t index);

  void Fix_ClearMainLine();
  void Fix_AddMainLine(const std::shared_ptr<Model::PlayerLevelItem>& item);

  virtual std::shared_ptr<Model::SocialConfig> GetSocialConfig();
  virtual std::shared_ptr<Model::AdsConfig> GetAdsConfig();
  virtual std::shared_ptr<Model::ShopConfig> GetShopConfig();

  // ---- lookups -----------------------------------------------------------
  std::shared_ptr<Model::PlayerPetItem> GetPetItem(std::string_view key) const;
  std::shared_ptr<Model::PlayerInventoryItem> GetInventoryItem(std::string_view key) const;
  std::shared_ptr<Model::PlayerLevelItem> GetLevelItem(std::string_view key) const;
  std::shared_ptr<Model::PlayerStoryRewardItem> GetStoryRewardItem(std::string_view key) const;
  std::shared_ptr<Model::KeyValueItem> GetCustomDataItem(std::string_view key) const;
  bool IsClientGlobalTriggerDisabled(std::string_view key) const;
  std::shared_ptr<QuestModel::PlayerQuest> GetQuest(std::string_view key) const;
  std::vector<std::shared_ptr<QuestModel::PlayerQuest>> GetQuestsOfSite(const std::string& site) const;
  const std::vector<std::shared_ptr<Model::PlayerLevelItem>>& MainLevelList() const { return _mainLevelList; }
  const std::vector<std::shared_ptr<Model::BattleNotifyItem>>& BattleNotifyItemList() const {
    return _battleNotifyItemList;
  }
  const DailyTaskCollection& DailyTasks() const { return _dailyTaskCollection; }

  // ---- values behind the computed tree paths ------------------------------
  // Each answers 0 (false) without a save or the configuration it reads.
  std::shared_ptr<Model::CharacterLevelConfig> GetCharacterLevelConfig() const;
  std::int32_t GetNextLevelExperience() const;
  std::int32_t GetMaxVitality() const;
  std::int32_t GetMaxGold() const;
  std::int32_t GetMaxGoldCat() const;
  std::int32_t GetMaxRingCat() const;
  bool IsChallengeCatMaxReached() const;
  bool HasTutorialLevel() const;
  // A rate clamped into 0..1; NaN stays NaN.
  static float GetRateValueSafe(float value);

  // ---- profile, currencies, inventory, shop items, chests, daily tasks, mail,
  // custom data, client triggers, advertising views, seasons, promotions ----
  // Update operations do nothing before login (logged, RequireData); a push
  // overload given a null record does nothing. Queries answer as noted.

  // Identity. 0 and "" without a save.
  std::int64_t PlayerId() const;
  std::string PlayerName() const;
  // The name, or "ID:<Id>" when it is null or empty. Needs a save ("").
  std::string GetDisplayName() const;
  // Stores and raises when the name differs or isForce; else nothing.
  void UpdatePlayerName(const Vessa::NullableString& playerName, const Vessa::NullableString& pubId, bool isForce);
  void UpdatePlayerName(const std::shared_ptr<Protocol::PlayerNameUpdateNotify>& push);
  void UpdateGameHeadlineMessage(const std::shared_ptr<Protocol::GameHeadlineMessageNotify>& push);
  bool HasAuthority(Model::DevAuthority authority) const;

  // Character level and abilities. The level never goes down; the event
  // carries the argument all the same.
  void UpdateCharacterLevel(std::int32_t level);
  void AddCharacterAbility(Model::CharacterAbilities ability);
  void UpdateCharacterAbility(const std::shared_ptr<Model::CharacterAbilityInfo>& ability);
  // A push without an ability record is refused: the save keeps one always.
  void UpdateCharacterAbility(const std::shared_ptr<Protocol::CharacterAbilityNotify>& push);

  // Cats, brief and defence: store, then raise.
  void UpdateGoldCatState(const std::shared_ptr<Protocol::GoldCatStateNotify>& push);
  void UpdateRingCatState(const std::shared_ptr<Protocol::RingCatStateNotify>& push);
  // A push without a state is refused: the save keeps one always.
  void UpdateProtectionCatState(const std::shared_ptr<Protocol::ProtectionCatStateNotify>& push);
  void UpdatePlayerBrief(const std::shared_ptr<Model::PlayerBriefInfo>& stats);
  void UpdatePlayerBrief(const std::shared_ptr<Protocol::PlayerBriefUpdateNotify>& push);
  void UpdateAverageDefendTowerCount(std::int32_t average, std::int32_t min, std::int32_t max);
  void UpdateAverageDefendTowerCount(const std::shared_ptr<Protocol::AverageDefendTowerCountNotify>& push);
  void UpdateDefense(const std::shared_ptr<Protocol::DefenseUpdateNotify>& push);

  // Rank and game steps. GetRankConfig is null, GetRankConfigIndex -1,
  // without a save or battle configuration; GetRankLevel (and through it
  // GetCharRankLevelDiff) throws NullReferenceException "data is null" or
  // "BattleConfig.Default is null" then.
  std::shared_ptr<Model::RankConfig> GetRankConfig() const;
  std::int32_t GetRankConfigIndex() const;
  std::int32_t GetRankLevel() const;
  std::int32_t GetCharRankLevelDiff() const;
  // The step shield of the character level (10 without level rows); 0
  // without a save or player configuration.
  std::int32_t GetPlayerGameStepShield() const;
  // The step limit of the character level (10 without level rows), with the
  // attack deck's added steps when asked; 0 without a save or player
  // configuration.
  std::int32_t GetPlayerGameStepLimit(bool withCardAbilities) const;

  // Currencies. 0 for None, an unmapped value or no save.
  std::int32_t GetCurrency(Model::CurrencyTypes type) const;
  bool IsGoldFull() const;
  // What the cat has produced by `now` (the server clock), within its cap;
  // 0 without a save or the level's configuration.
  std::int32_t GetGoldCatReceive(Vessa::DateTime now) const;
  std::int32_t GetRingCatReceive(Vessa::DateTime now) const;
  // Sets one currency to `value` (negative reads 0; vitality is capped by
  // the level's maximum when the level has a row) and raises on a change.
  void UpdateCurrency(Model::CurrencyTypes type, std::int32_t value, Model::CurrencyUpdateIntents intent);

  // Inventory. A count that would pass INT32_MAX stops there (logged).
  std::int32_t GetInventoryItemCount(std::string_view key) const;
  void AddInventoryItem(const Vessa::NullableString& key, std::int32_t count);
  void RemoveInventoryItem(const Vessa::NullableString& key, std::int32_t count);
  // A count below 1 removes the entry silently.
  void UpdateInventoryItem(const Vessa::NullableString& key, std::int32_t count);

  // Daily tasks. Server-chosen indexes below 0 or above MaxServerListIndex
  // are refused (logged), here and in the shop lists below.
  void UpdateDailyTask(std::int32_t index, const std::shared_ptr<Model::DailyTaskSlotItem>& item);
  void ClearDailyTask();
  void HandleDailyTaskEvent(std::string_view key);
  // 0 until the ring cat system is open; else the finished, unclaimed slots.
  std::int32_t CountDailyTaskReward() const;

  // Mail: an index outside the list does nothing.
  void UpdateMailState(std::int32_t index, bool mailChecked, bool rewardClaimed);

  // Shop lists: padded with null entries up to the index; a null item is
  // stored too. Raised even when unchanged.
  void UpdateShopCardItem(std::int32_t index, const std::shared_ptr<Model::ShopCardItem>& item);
  void UpdateShopCardItem(const std::shared_ptr<Protocol::ShopCardItemNotify>& push);
  void UpdateShopChest(std::int32_t index, const std::shared_ptr<Model::PlayerShopChestItem>& item);
  void UpdateShopChest(const std::shared_ptr<Protocol::ShopChestNotify>& push);
  void UpdateShopCardStrengthen(std::int32_t index, const std::shared_ptr<Model::ShopCardItem>& item);
  void UpdateShopCardStrengthen(const std::shared_ptr<Protocol::ShopCardStrengthNotify>& push);

  // Chests. The local forms create a missing chest record before writing
  // into it. The timer chest's start is the caller's time: the client
  // passes its server clock's now, never the device's.
  void UpdateChestChallenge(std::int32_t star, std::int32_t times);
  void UpdateChestRing(std::int32_t ring);
  void UpdateChestTime(Vessa::DateTime startTime);
  // The short form: stamps the device's clock.
  void UpdateChestTime();
  void UpdateChestGoldBuying(std::int32_t times, std::int32_t price, bool notify);
  // Replaces the record of the four stored kinds (others store nothing) and
  // raises a new record. A null state is refused (logged).
  void UpdateChestState(Model::ChestTypes type, const std::shared_ptr<Model::ChestState>& state);

  // Custom data: null when absent (or stored null).
  Vessa::NullableString GetCustomData(std::string_view key) const;
  bool HasCustomData(std::string_view key) const;
  void UpdateCustomData(const Vessa::NullableString& key, const Vessa::NullableString& value);

  // Client global triggers: enabled unless disabled; raised on a real change.
  bool GetClientGlobalTriggerEnabled(std::string_view key) const;
  void UpdateClientGlobalTriggerEnabled(const Vessa::NullableString& key, bool enabled);

  // Game systems: an opened system is not added again.
  void UnlockGameSystem(Model::GameSystemEnum system);
  void AddOpenedGameSystem(const std::shared_ptr<Protocol::OpenGameSystemNotify>& push);

  // Advertising. False and 0 without a save or advertising configuration.
  virtual bool CanViewAds();
  virtual std::int32_t RestAdViewTimes();
  void UpdateAdViewTimes(std::int32_t commonViewTimes, std::int32_t totalCount);
  void UpdateAdViewTimes(const std::shared_ptr<Protocol::AdViewTimesNotify>& push);
  void UpdateDailyAdsReward(std::int32_t adsRewardClaimIndex, std::int32_t rewardGroup);
  void UpdateDailyAdsReward(const std::shared_ptr<Protocol::DailyAdsNotify>& push);
  // -1 without a save.
  std::int32_t CurrentDailyAdsRewardIndex() const;
  std::int32_t CurrentDailySignRewardIndex() const;

  // Season. A null season record is stored; the claims then answer false,
  // as they do without a save or season configuration.
  void UpdateSeasonData(const std::shared_ptr<Model::PlayerSeasonData>& data);
  void UpdateSeasonData(const std::shared_ptr<Protocol::SeasonDataNotify>& push);
  bool CanClaimSeasonLevelReward() const;
  bool CanClaimSeasonLevelRewardEx() const;
  bool CanClaimSeasonChestReward() const;

  // Promotions, by store product name (ordinal).
  std::shared_ptr<Model::PromotionItem> GetPromotion(std::string_view productName) const;
  bool GetIsPromotionPurchased(std::string_view productName) const;
  bool GetIsPromotionAvailable(std::string_view productName, Vessa::DateTime now) const;
  void AddPurchasedPromotion(const Vessa::NullableString& productName);
  // Keeps one entry per product: the item, last.
  void UpdatePromotion(const std::shared_ptr<Model::PromotionItem>& item);

  // ---- pets, card decks, professions, ability sums, hotpot and cooking slots
  using PetList = std::vector<std::shared_ptr<Model::PlayerPetItem>>;

  // Pet cards. A null or empty key creates nothing; updates through it do
  // nothing then.
  std::shared_ptr<Model::PlayerPetItem> EnsurePetItem(std::string_view key);
  void UpdateCards(const Model::CardInstance& cards);
  void UpdateCardPet(std::string_view petKey, std::int32_t count, std::int32_t strengthen);
  void UpdateCardPet(std::string_view petKey, std::int32_t count, std::int32_t strengthen, std::int32_t level,
                     Vessa::DateTime cdStart, Vessa::DateTime cdEnd);
  // The push: a record without an item is ignored and logged.
  void UpdatePetItem(const std::shared_ptr<Protocol::PetItemNotify>& notify);
  void UpdatePetItem(std::string_view key);
  void UpdatePetItemIsNew(std::string_view key, bool isNew);
  PetList GetPetsByRare(Model::RareValue rare) const;
  // The largest min(times, Strengthen) over the pairs whose pet the player has.
  std::int32_t CalPetStrengthenDefendTimes(
      const std::vector<std::pair<std::string, std::int32_t>>& defendpets) const;
  std::shared_ptr<Model::MagicItemState> GetMagicItemState(Model::MagicItemTypes type) const;
  std::shared_ptr<Model::MagicItemState> EnsureMagicItem(Model::MagicItemTypes type);
  void UpdateCardMagicItem(Model::MagicItemTypes magicItemType, std::int32_t count);
  // A level card opens its level when the player cannot play it yet.
  void UpdateCardLevel(const Model::CardLevel& card);
  // Stick cards are not kept: null, and the updates drop the push.
  std::shared_ptr<Model::PlayerStickItem> GetStickItem(std::string_view key) const;
  std::shared_ptr<Model::PlayerStickItem> EnsureStickItem(std::string_view key);
  void UpdateCardStick(std::string_view stickKey, std::int32_t count);
  void UpdateCardStick(std::string_view stickKey, std::int32_t count, std::int32_t level);

  // Equip slots: one open count for every deck and both sides; it only grows.
  std::int32_t GetEquipPetSlotCount() const;
  std::int32_t GetPetSlotOpenLevel(std::int32_t openIndex) const;
  bool CanPetSlotOpen(std::int32_t openIndex) const;
  void AutoOpenPetSlots();
  bool AutoOpenPetSlots(Model::BattleSides side);
  // Opens up to targetSlotCount when every slot up to it is free and open
  // at the player's level; never without the slot curves (logged).
  bool AutoOpenPetSlots(Model::BattleSides side, std::int32_t targetSlotCount);
  void UpdateOpenPetSlot(std::int32_t attack, std::int32_t defend);
  void UpdateOpenPetSlot(const std::shared_ptr<Protocol::EquipPetOpenSlotNotify>& notify);

  // Card decks A to E and their professions.
  std::shared_ptr<Model::PlayerCardDeck> GetCardDeck(Model::CardDeckTypes cardDeck) const;
  std::shared_ptr<Model::PlayerCardDeck> GetAttackCardDeck() const;
  std::shared_ptr<Model::PlayerCardDeck> GetDefendCardDeck() const;
  static Model::BattleSides GetBattleSideByCardDeck(Model::CardDeckTypes type);
  PetList GetSelectedPets(Model::CardDeckTypes cardDeckType) const;
  PetList GetAttackPets() const;
  PetList GetDefendPets() const;
  std::shared_ptr<Model::PlayerPetItem> GetEquipedPet(Model::CardDeckTypes cardDeckType, std::int32_t index) const;
  std::shared_ptr<Model::PlayerPetItem> GetSelectedAttackPet(std::int32_t index) const;
  bool IsPetEquiped(Model::CardDeckTypes cardDeckType, std::string_view petKey) const;
  bool IsPetEquiped(std::string_view petKey) const;
  std::int32_t GetAttackPetRareCount(Model::RareValue rare) const;
  std::int32_t GetDefendPetRareCount(Model::RareValue rare) const;
  bool CanEquipPet(std::string_view key) const;
  // Repairs the card decks first, as equipping does.
  bool CanEquipPetAt(std::string_view key, Model::CardDeckTypes cardDeckType, std::int32_t index);
  // Throws VavoviException(PetPositionInvalid) when a pet of the deck is
  // moved to an empty position; the deck is unchanged then.
  bool EquipPetAt(std::string_view key, Model::CardDeckTypes cardDeckType, std::int32_t index);
  bool AutoEquipPets();
  bool AutoEquipPets(Model::CardDeckTypes cardDeckType);
  void CopyCardDeck(Model::CardDeckTypes fromDeck, Model::CardDeckTypes toDeck);
  bool ChangeCardDeck(Model::CardDeckTypes attackCardDeck, Model::CardDeckTypes defendCardDeck);
  bool ChangeCardDeck(const std::shared_ptr<Protocol::CardDeckNotify>& notify);
  // Sets the selections that differ and raises nothing.
  bool ChangeCardDeckUnannounced(Model::CardDeckTypes attackCardDeck, Model::CardDeckTypes defendCardDeck);
  Model::CardProfession GetAttackProfession() const;
  Model::CardProfession GetDefendProfession() const;
  void UnlockProfession(Model::CardProfession profession);
  void ChangeProfession(Model::CardDeckTypes cardDeckType, Model::CardProfession profession);
  void ChangeProfession(const std::shared_ptr<Protocol::ProfessionNotify>& notify);

  // Ability sums: 32-bit floats added in list order (battle values and
  // replays depend on the exact bits). Null pets are skipped; buffs may be
  // null.
  static float GetAbilitySumValue(Model::AttackAbilities ability, const PetList& pets, const PetList* buffs);
  static float GetAbilitySumValue(Model::DefendAbilities ability, const PetList& pets, const PetList* buffs);
  static float GetAbilityRateValue(Model::AttackAbilities ability, const PetList& pets, const PetList* buffs);
  static float GetAbilityRateValue(Model::DefendAbilities ability, const PetList& pets, const PetList* buffs);
  static bool HasAbility(Model::AttackAbilities ability, const PetList& pets, const PetList* buffs);
  static bool HasAbility(Model::DefendAbilities ability, const PetList& pets, const PetList* buffs);
  static float GetScoreRate(const PetList& pets);
  // The same over the first MaxEquipPetSlot pets of a side's deck.
  float GetAbilitySumValue(Model::AttackAbilities ability, Model::BattleSides side) const;
  float GetAbilitySumValue(Model::DefendAbilities ability, Model::BattleSides side) const;
  float GetAbilityRateValue(Model::AttackAbilities ability, Model::BattleSides side) const;
  float GetAbilityRateValue(Model::DefendAbilities ability, Model::BattleSides side) const;
  bool HasAbility(Model::AttackAbilities ability, Model::BattleSides side, bool staticMode) const;
  bool HasAbility(Model::DefendAbilities ability, Model::BattleSides side, bool staticMode) const;
  float GetScoreRate(Model::BattleSides side) const;
  float GetScoreRate(Model::BattleSides side, std::int32_t petCount) const;
  float GetAbilityGoldRate(Model::BattleSides side) const;
  std::int32_t GetDefendScore(const std::shared_ptr<Model::PlayerHighScoreData>& highScore) const;

  // Hotpot and cooking slots. Times are the caller's now: the server clock.
  bool CanHotpotSlotOpen(std::int32_t index) const;
  bool CanCookingSlotOpen(std::int32_t index) const;
  std::int32_t GetHotpotSlotOpenLevel(std::int32_t index) const;
  std::int32_t GetCookingSlotOpenLevel(std::int32_t index) const;
  std::int32_t GetHotpotSlotOpenPrice(std::int32_t index) const;
  std::int32_t GetCookingSlotOpenPrice(std::int32_t index) const;
  bool IsHotpotSlotFull() const;
  bool IsCookingSlotFull() const;
  std::int32_t FindEmptyHotpotSlot() const;
  std::int32_t FindEmptyCookingSlot() const;
  std::shared_ptr<Model::HotpotSlotItem> GetHotpotSlotAt(std::int32_t index) const;
  std::shared_ptr<Model::CookingSlotItem> GetCookingSlotAt(std::int32_t index) const;
  // A negative index is an ArgumentException; one past MaxServerListIndex
  // gives null (logged). Null without a save.
  std::shared_ptr<Model::HotpotSlotItem> EnsureHotpotSlotAt(std::int32_t index);
  std::shared_ptr<Model::CookingSlotItem> EnsureCookingSlotAt(std::int32_t index);
  // Store a copy of the caller's slot.
  void UpdateHotpotSlot(std::int32_t index, const Model::HotpotSlotItem& slot);
  void UpdateCookingSlot(std::int32_t index, const Model::CookingSlotItem& slot);
  // The pushes store the received slot; an index outside 0 to
  // MaxServerListIndex or a record without a slot is refused and logged.
  void UpdateHotpotSlot(const std::shared_ptr<Protocol::HotpotSlotStateNotify>& notify);
  void UpdateCookingSlot(const std::shared_ptr<Protocol::CookingSlotStateNotify>& notify);
  void UpdateHotpotSlotToEmpty(std::int32_t index);
  void UpdateCookingSlotToEmpty(std::int32_t index, Vessa::DateTime now);
  std::int32_t GetIdleHotpotCount() const;
  std::int32_t GetIdleCookingSlotCount() const;
  std::int32_t GetCookableHotpotCount() const;
  std::int32_t GetFinishedHotpotCount(Vessa::DateTime now) const;
  bool IsAnyHotpotLost() const;
  std::int32_t FindProtectingCookingSlot(Vessa::DateTime now) const;
  // False, nothing changed, while the cat cools down, for a slot that is not
  // cooking, and when a computed time falls outside the date range (logged).
  bool ProtectCooking(std::int32_t slotIndex, Vessa::DateTime now);

  // ---- levels, chapters, story rewards, sites, quests, resource islands,
  // solo adventures, chest timers, game systems, guild membership ----------

  // Main-line levels, in the order they were opened. A level key names a
  // LevelBasicInfo; only Main levels get items here.
  std::shared_ptr<Model::PlayerLevelItem> GetMainLevel(std::string_view key) const;
  // Null unless the key names a Main level the player has an item for.
  std::shared_ptr<Model::PlayerLevelItem> GetPlayableLevel(const Vessa::NullableString& key) const;
  bool IsLevelCleared(const Vessa::NullableString& key) const;
  // Every level of the series is cleared; true for a level without a series.
  bool FindIsSeriesCleared(const Vessa::NullableString& levelKey) const;
  // True on an empty main line or when its newest level is cleared.
  bool IsMainLevelCleared() const;
  std::int32_t MainLevelCount() const { return static_cast<std::int32_t>(_mainLevelList.size()); }
  std::shared_ptr<Model::PlayerLevelItem> GetMainLevelAt(std::int32_t index) const;
  const std::vector<std::shared_ptr<Model::PlayerLevelItem>>& GetMainLevelItems() const { return _mainLevelList; }
  std::shared_ptr<Model::PlayerLevelItem> GetLastMainLevel() const;
  std::shared_ptr<Model::PlayerStoryRewardItem> GetStoryRewardChest(const Vessa::NullableString& key) const;
  // The challenge chapter of the player's rank; null without a provider, a
  // save or the chapter. (The provider's class is declared by its header,
  // which includes this one.)
  std::shared_ptr<Model::ChallengeChapterInfo> GetCurrentChapter(const class IConfigProvider* config) const;
  // One matchable level of that chapter, drawn with Random(); null without.
  Vessa::NullableString GetRandomChallengeLevelKey(const class IConfigProvider* config);

  // Level pushes and their local forms.
  void AddLevel(const Vessa::NullableString& level, bool notify);
  void AddLevel(const std::shared_ptr<Protocol::LevelAddNotify>& push);
  std::shared_ptr<Model::PlayerLevelItem> GetOrAddLevel(const Vessa::NullableString& level);
  void UpdateLevelStateAsPlayed(const Vessa::NullableString& key);
  // Values only grow: the level becomes Cleared, Star and HighScore rise.
  void UpdateLevelState(const Vessa::NullableString& key, std::int32_t star, std::int32_t highScore);
  // Played or Cleared by the pushed item's state; New changes nothing.
  void UpdateLevelState(const std::shared_ptr<Protocol::LevelStateNotify>& push);
  void UpdateLevelAdsAdditionalReward(const Vessa::NullableString& key);
  // `startTime` is the caller's clock, the server's on the client: the end
  // time comes from the server, so the start is read on the same clock.
  void UpdatePlayingState(const Vessa::NullableString& currentLevel, bool isLevelStarted, bool isBattleStarted,
                          Vessa::DateTime playingEndTime, Vessa::DateTime startTime);
  void UpdatePlayingState(const std::shared_ptr<Protocol::LevelPlayingStateNotify>& push);
  void AddStoryRewardChest(const Vessa::NullableString& key);
  void UpdateStoryRewardChest(const Vessa::NullableString& key, bool isClaimed);
  void UpdateStoryRewardChest(const std::shared_ptr<Protocol::StoryRewardUpdateNotify>& push);

  // Sites: GameData.Sites searched in order by site id.
  bool GetIsSiteOpened(const Vessa::NullableString& siteId) const;
  std::shared_ptr<QuestModel::PlayerSiteItem> GetSiteItem(const Vessa::NullableString& siteId) const;
  // True for a site the player does not have.
  bool GetIsSiteOutOfTime(const Vessa::NullableString& siteId, Vessa::DateTime now) const;
  // Empty (never null) for a site the player does not have.
  const std::vector<std::shared_ptr<QuestModel::SiteShopItem>>& GetSiteShopItems(
      const Vessa::NullableString& siteId) const;
  void UpdateSiteStatus(const Vessa::NullableString& siteId, bool opened);
  void UpdateSiteStatus(const std::shared_ptr<Protocol::SiteStatusNotify>& push);
  void UpdateSiteItem(const std::shared_ptr<QuestModel::PlayerSiteItem>& site, bool opened);
  void UpdateSiteItem(const std::shared_ptr<Protocol::SiteItemNotify>& push);

  // Quests by key and by owning site; within a site the order is not fixed.
  bool ContainsQuest(const Vessa::NullableString& questKey) const;
  std::vector<std::shared_ptr<QuestModel::PlayerQuest>> GetQuestsBySite(const Vessa::NullableString& siteId) const;
  std::vector<std::shared_ptr<QuestModel::PlayerQuest>> GetQuestsBySite(const Vessa::NullableString& siteId,
                                                                        bool isOffer) const;
  std::vector<std::shared_ptr<QuestModel::PlayerQuest>> GetQuestsBySite(const Vessa::NullableString& siteId,
                                                                        QuestModel::QuestTypes questType) const;
  std::int32_t GetQuestCountBySide(const Vessa::NullableString& siteId) const;
  bool ContainsMainQuest(const Vessa::NullableString& siteId) const;
  bool ContainsSideQuest(const Vessa::NullableString& siteId) const;
  // The offered keys of the site: the daily offers, then the weekly ones.
  std::vector<Vessa::NullableString> GetQuestOfferKeysBySite(const Vessa::NullableString& siteId) const;
  // A push without a quest or its configuration changes nothing.
  void UpdateQuest(const std::shared_ptr<Protocol::QuestStatusNotify>& push);
  // Argument-null error for null; invalid-operation "Quest not found : key"
  // without its configuration.
  void UpdateQuest(const std::shared_ptr<QuestModel::PlayerQuest>& playerQuest, bool isInit);
  void RemoveQuest(const Vessa::NullableString& questKey, bool isInit);
  // VavoviException DataNotFound for a quest, configuration, condition item
  // or progress entry that cannot be found. The sum of the increment form
  // is taken in 64 bits and kept within 0 and ValueMax.
  void ModifyQuestProgress(const Vessa::NullableString& questKey, std::int32_t index, std::int32_t value,
                           bool incrMode);
  void UpdateQuestProgress(const Vessa::NullableString& questKey, std::int32_t index, std::int32_t value,
                           bool completed);
  void UpdateQuestProgress(const std::shared_ptr<Protocol::QuestProgressNotify>& push);

  // Slot lists: brought to their configured length before a slot is set.
  // An index outside the configured slots is refused with a log line.
  void UpdateResourceIsland(std::int32_t index, const std::shared_ptr<Model::ResourceIslandBattleData>& data);
  void UpdateResourceIsland(const std::shared_ptr<Protocol::ResourceIslandNotify>& push);
  // With compare, a record equal to the slot's changes nothing.
  void UpdateResourceIsland(std::int32_t index, const std::shared_ptr<Model::ResourceIslandBattleData>& data,
                            bool compare);
  std::shared_ptr<Model::ResourceIslandBattleData> GetResourceIsland(std::int32_t index) const;
  std::shared_ptr<Model::ResourceIslandBattleData> GetResourceIsland(std::string_view id) const;
  std::int32_t GetIndexOfEmptyResourceIsland() const;
  std::int32_t GetIndexOfResourceIsland(std::int64_t opponentId) const;
  std::int32_t GetIndexOfResourceIsland(std::string_view id) const;
  // The live slot list, empty slots included.
  const std::vector<std::shared_ptr<Model::ResourceIslandBattleData>>& ResourceIslandList() const { return _resIslands; }
  // The records of the non-empty slots, in slot order: never a null.
  std::vector<std::shared_ptr<Model::ResourceIslandBattleData>> ResourceIslands() const;
  void UpdateSoloAdventure(std::int32_t index, const std::shared_ptr<Model::PlayerSoloAdventureItem>& item);
  void UpdateSoloAdventure(const std::shared_ptr<Protocol::SoloAdventureNotify>& push);
  std::vector<std::shared_ptr<Model::PlayerSoloAdventureItem>> GetSoloAdventures() const;

  // Chests and game systems, afresh from the save at every call. `now` is
  // the server clock on the client.
  bool IsGameSystemOpened(Model::GameSystemEnum system) const;
  Vessa::TimeSpan GetTimerChestRestTime(Vessa::DateTime now) const;
  bool CanGetTimerChestReward(Vessa::DateTime now) const;
  bool CanGetRingChestReward() const;
  // Null only when there are no entries.
  std::shared_ptr<Model::ChallengeCatConfig> GetChallengeCatConfig(std::int32_t offset) const;
  // 0 when there are no entries.
  std::int32_t GetChallengeStarMax() const;
  std::int32_t GetChallengeStarMax(std::int32_t index) const;
  bool CanGetChallengeChestReward() const;

  // Guild membership: null outside a guild.
  const std::shared_ptr<GuildModel::GuildData>& Guild() const { return _guild; }
  const std::shared_ptr<GuildModel::GuildMemberInfo>& MyGuildMember() const { return _myGuildMember; }
  void UpdateGuild(const std::shared_ptr<GuildModel::GuildData>& guildData);
  void UpdateGuild(const std::shared_ptr<Protocol::GuildDataNotify>& push);
  void UpdatePlayerGuildData();
  void UpdatePlayerGuildData(const std::shared_ptr<Model::PlayerGuildData>& data);
  void UpdatePlayerGuildData(const std::shared_ptr<Protocol::PlayerGuildDataNotify>& push);
  void FillMyMemberInfo();
  void FillGuildMemberInfo(GuildModel::GuildMemberInfo& info) const;
  bool IsMyGuild(const Vessa::NullableString& guildId) const;
  bool CanKickGuildMember(std::int64_t memberId) const;
  bool CanChangeGuildMemberTitle(std::int64_t memberId) const;
  bool CanGuildRequestCard() const;
  bool CanGuildSupplyCard() const;

  // The other quest notifications, plain callbacks like QuestAdded. A save
  // set over another first removes the outgoing quests, so listeners added
  // per quest leave with them.
  Vessa::Event<const std::shared_ptr<QuestModel::PlayerQuest>&> QuestRemoved;
  Vessa::Event<const std::shared_ptr<QuestModel::PlayerQuest>&> QuestCompleted;
  Vessa::Event<const std::shared_ptr<QuestModel::PlayerQuest>&> QuestProgress;

protected:
  virtual void OnQuestRemoved(const std::shared_ptr<QuestModel::PlayerQuest>& quest) { QuestRemoved.Raise(quest); }
  virtual void OnQuestCompleted(const std::shared_ptr<QuestModel::PlayerQuest>& quest) { QuestCompleted.Raise(quest); }
  virtual void OnQuestProgress(const std::shared_ptr<QuestModel::PlayerQuest>& quest) { QuestProgress.Raise(quest); }
  std::shared_ptr<Model::PlayerLevelItem> EnsurePlayableLevel(const Vessa::NullableString& key);
  std::shared_ptr<Model::PlayerLevelItem> EnsureMainLevel(const std::string& key);

public:
  // ---- player-versus-player battle state ---------------------------------
  // Vitality that starting a battle costs: the skill energy, at its own level
  // on the attacker's side, of each pet of the selected attack deck. 0
  // without a save or a selected deck.
  std::int32_t GetBattleVitiality() const;
  // Gold price of the next opponent refresh at `now` (the server clock). The
  // n-th refresh of one window costs curve[n], clamped to the curve's end;
  // after the window, curve[0]. Without the match configuration or its
  // curve, the server's own price RefreshBattleGold (logged).
  std::int32_t GetRefreshBattlePrice(Vessa::DateTime now) const;
  void UpdateRefreshBattleTimes(std::int32_t times, Vessa::DateTime resetTime, std::int32_t refreshGold);
  void UpdateRefreshBattleTimes(const std::shared_ptr<::Vavovi::Protocol::RefreshBattlePriceNotify>& notify);
  // Null is allowed and clears the match.
  void UpdateBattleMatch(std::shared_ptr<Model::BattleMatchInfo> match);
  void UpdateBattleMatch(const std::shared_ptr<::Vavovi::Protocol::RefreshBattleNotify>& notify);
  // Raises only when a match was stored.
  void ClearBattleMatch();
  // The Defend notifications of that attacker on that level, oldest first,
  // read from the list at the time of the call.
  std::vector<std::shared_ptr<Model::BattleNotifyItem>> FindBattleNotifyItems(std::int64_t playerId,
                                                                               const Vessa::NullableString& levelKey) const;
  std::shared_ptr<Model::BattleNotifyItem> FindBattleNotifyItem(std::int64_t playerId,
                                                                const Vessa::NullableString& levelKey) const;
  // Marks every matching notification, then raises once (also when none matched).
  void UpdateRevengeState(std::int64_t playerId, const Vessa::NullableString& levelKey, Vessa::DateTime revengeEndTime);
  void UpdateRevengeState(const std::shared_ptr<::Vavovi::Protocol::RevengeStateNotify>& notify);
  // Appends, then drops the oldest beyond MatchConfig.NotifyItemMax. A null
  // item is refused and logged.
  void AddBattleNotify(std::shared_ptr<Model::BattleNotifyItem> item);
  // The cache's own live list: not to be read across an AddBattleNotify.
  const std::vector<std::shared_ptr<Model::BattleNotifyItem>>& GetBattleNotifyItemsList() const {
    return _battleNotifyItemList;
  }
  void UpdateProtectionEndTime(Vessa::DateTime endTime);
  void UpdateProtectionEndTime(const std::shared_ptr<::Vavovi::Protocol::BattleProtectEndTimeNotify>& notify);
  // True while BattleProtectEndTime is strictly later than `now`.
  bool IsInBattleProtectingTime(Vessa::DateTime now) const;

  // ---- level conditions ----------------------------------------------------
  // The conditions read the cache through LevelConditionView
  // (level_condition_view.h), which answers their questions from the save.

  Vessa::NullableString PlayerPubId;

  // ---- change events -----------------------------------------------------
  // Made with the cache and never replaced: a listener added before the
  // first login hears every later one. Each is raised after the change.
#define DUDOD_CACHE_EVENT_FIELD(Raiser, Field, Type) Vessa::Rez::RezEventHandle<std::shared_ptr<::Vavovi::Protocol::Type>> Field;
  DUDOD_CACHE_EVENTS(DUDOD_CACHE_EVENT_FIELD)
#undef DUDOD_CACHE_EVENT_FIELD
  Vessa::Rez::RezEventHandle<std::shared_ptr<QuestModel::PlayerSiteItem>> SiteAdded;
  Vessa::Rez::RezEventHandle<std::shared_ptr<QuestModel::PlayerSiteItem>> SiteRemoved;
  // Raised by no operation; kept for the modules that listen to them.
  Vessa::Rez::RezEventHandle<std::shared_ptr<Model::PlayerPetItem>> PetLevelUpUpdated;
  Vessa::Rez::RezEventHandle<std::shared_ptr<Model::PlayerStickItem>> StickLevelUpUpdated;

  // Raised by OnQuestAdded: the quest and whether it came with a save.
  Vessa::Event<const std::shared_ptr<QuestModel::PlayerQuest>&, bool> QuestAdded;

protected:
  virtual void OnDataSet() {}
  virtual void OnNotify(const Vessa::Boxed& /*notify*/) {}
  // Each raiser: the event, then OnNotify, then the tree paths of its kind
  // of change (when the cache has a tree), each written with the value the
  // save holds now. A throwing listener stops it; so does a listener that
  // destroys the cache.
#define DUDOD_CACHE_EVENT_RAISER(Raiser, Field, Type) \
  virtual void Raiser(const std::shared_ptr<::Vavovi::Protocol::Type>& push);
  DUDOD_CACHE_EVENTS(DUDOD_CACHE_EVENT_RAISER)
#undef DUDOD_CACHE_EVENT_RAISER
  virtual void OnSiteAdded(const std::shared_ptr<QuestModel::PlayerSiteItem>& site) { SiteAdded.Invoke(site); }
  virtual void OnSiteRemoved(const std::shared_ptr<QuestModel::PlayerSiteItem>& site) { SiteRemoved.Invoke(site); }
  virtual void OnQuestAdded(const std::shared_ptr<QuestModel::PlayerQuest>& quest, bool isInit);
  virtual void OnPetAdded(const std::shared_ptr<Model::PlayerPetItem>& /*petItem*/) {}

  // Update operations call this first: a push that arrives before login
  // changes nothing and is logged with the operation's name.
  bool RequireData(std::string_view operation) const;

  // The one rule for configuration that is missing: no record, or a count
  // below 1 (an open-level curve whose entries resolve to none). Answers the
  // count, or nothing after a warning naming the operation; the caller then
  // leaves its list as it is.
  static std::optional<std::int32_t> ConfiguredCount(bool present, std::int32_t count, std::string_view operation,
                                                     std::string_view what);

  // Runs a raiser now or, while SetData builds a new state, once that state
  // is in place, in the order the rebuild reached it.
  template <class T>
  void Raise(void (GameDataCache::*raiser)(const std::shared_ptr<T>&), const std::shared_ptr<T>& push) {
    if (pending_)
      pending_->push_back([this, raiser, push] { (this->*raiser)(push); });
    else
      (this->*raiser)(push);
  }

private:

  void FillAbsentParts();
  // Answers, pet by pet of the save, whether its configuration enables it:
  // FixCards removes the others, and one look-up a pet serves both.
  std::vector<bool> RebuildTables();
  void FixHotpot();
  void FixCards(const std::vector<bool>& enabledPets);
  void FixCardDecks();
  void FixDailyTask();
  void FixProfession();
  void FixResourceIsland();
  void FixSoloAdventure();
  void FixSites();
  void FixQuests() {}

  // The event, OnNotify, the refreshes, then `store` (a mapped value), each
  // only while the cache lives; held back while a new state is built.
  template <class T>
  void Announce(const Vessa::Rez::RezEventHandle<std::shared_ptr<T>>& event, const std::shared_ptr<T>& push,
                std::initializer_list<Refresh> refreshes = {}, void (GameDataCache::*store)(const T&) = nullptr);
  template <class T>
  void AnnounceNow(const Vessa::Rez::RezEventHandle<std::shared_ptr<T>>& event, const std::shared_ptr<T>& push,
                   const Refresh* first, const Refresh* last, void (GameDataCache::*store)(const T&));
  void StoreMappedPet(const Protocol::PetItemNotify& push);
  void StoreMappedCustomData(const Protocol::CustomDataNotify& push);
  void StoreMappedTrigger(const Protocol::ClientGlobalTriggerNotify& push);
  void StoreMappedSystem(const Protocol::OpenGameSystemNotify& push);
  // Publishes the value the save holds now at the refresh's path (deep for
  // a record or list); a path that names no field of the save is only told
  // to read again, on purpose.
  void PublishCurrent(const Refresh& refresh);
  // SetData and RebuildGameDataCache: the one step described at the top.
  void Rebuild(std::shared_ptr<Model::GameData> data, bool publish);
  void RebuildState();
  void InitializeRez();
  void AddMirrors();
  void ReleaseMirrors();
  // A mapped child that a save's lists publish: the base and the key appended
  // to it. Two children name the same path when both are equal (the bases are
  // the four mapped roots, whose texts differ and contain no key), so no path
  // text is put together to compare them.
  struct MappedChild {
    const RezPath* Base;
    std::string Key;
    bool operator==(const MappedChild& o) const { return Base == o.Base && Key == o.Key; }
    RezPath Path() const { return *Base + Key; }
  };
  static std::vector<MappedChild> MappedPathsOf(const Model::GameData& data);

  std::shared_ptr<Model::GameData> _data;
  std::mt19937 _rnd;
  std::shared_ptr<RezTree> _rezTree;
  std::vector<std::shared_ptr<Model::PlayerLevelItem>> _mainLevelList;
  std::vector<std::shared_ptr<Model::BattleNotifyItem>> _battleNotifyItemList;
  TextMap<std::shared_ptr<Model::PlayerPetItem>> _pets;
  TextMap<std::shared_ptr<Model::PlayerInventoryItem>> _inventoryItems;
  TextMap<std::shared_ptr<Model::PlayerLevelItem>> _mainLevels;
  TextMap<std::shared_ptr<Model::PlayerStoryRewardItem>> _storyRewards;
  TextMap<std::shared_ptr<Model::KeyValueItem>> _customDatas;
  TextSet _disabledClientGlobalTriggers;
  DailyTaskCollection _dailyTaskCollection;
  TextMap<std::shared_ptr<QuestModel::PlayerQuest>> _quests;
  Vessa::Collections::UniqueMultiDictionary<std::string, std::shared_ptr<QuestModel::PlayerQuest>> _questsBySite;
  std::vector<std::shared_ptr<Model::ResourceIslandBattleData>> _resIslands;

  // Tables of the profile, shop, mail and season operations.
  std::shared_ptr<Model::PlayerInventoryItem> EnsureInventoryItem(const Vessa::NullableString& key);
  std::shared_ptr<Model::ChestState>* ChestOf(Model::ChestTypes type);
  std::int32_t CatReceive(Vessa::DateTime lastReceive, std::int32_t perHour, std::int32_t maxTimes, Vessa::DateTime now) const;
  bool CanClaimSeasonLevel(std::int32_t claimedLevel) const;

  // Tables of the pet, deck, hotpot and cooking operations.

  // Tables of the level, site, quest, island and guild operations.

  std::shared_ptr<GuildModel::GuildData> _guild;
  std::shared_ptr<GuildModel::GuildMemberInfo> _myGuildMember;
  // Another player's guild is not this one's: it goes until the login tells.
  void ReleaseGuild();
  // Step 1 of adding or replacing: the quest stored under the key leaves.
  void TakeOutQuest(const std::string& key);
  // Brings a slot list to `count` and answers whether `index` is a slot.
  template <class T>
  static bool PrepareSlot(std::vector<std::shared_ptr<T>>& slots, std::optional<std::int32_t> count,
                          std::int32_t index, std::string_view operation);

  // Tables of the battle operations.

  // The publication's mirror chains, one set per cache, made on the first
  // publication to a tree and kept for the next ones while that tree is the
  // current one and every chain is still attached to its path; otherwise the
  // old set is released and another made, so that each runs once per write.
  std::vector<std::shared_ptr<Vessa::IDisposable>> mirrors_;
  std::weak_ptr<RezTree> mirrorsTree_;
  // Whether each chain's source still hears its path (a removal by tag, by
  // callback or the tree's end lets go of what is subscribed to it).
  std::vector<std::function<bool()>> mirrorsAttached_;
  bool MirrorsInPlace() const;
  // The paths the mirrors write, base plus key, kept across publications:
  // every login mirrors nearly the same keys, and putting a path together
  // costs several allocations where finding it costs none. Held by the
  // mirror chains too, which may outlive the cache.
  class MappedPathMemo {
  public:
    explicit MappedPathMemo(const RezPath& base) : base_(&base) {}
    RezPath Of(std::string_view key);
    // Keeps it to about the keys of the save being published.
    void Trim(std::size_t keys) {
      if (paths_.size() > 2 * keys) paths_.clear();
    }

  private:
    const RezPath* base_;
    std::map<std::string, RezPath, std::less<>> paths_;
  };
  struct MappedPathMemos {
    MappedPathMemo Pets, CustomDatas, GlobalTriggers, OpenSystems;
  };
  std::shared_ptr<MappedPathMemos> mappedPaths_;
  // While a new state is being built: the announcements it holds back.
  std::vector<std::function<void()>>* pending_ = nullptr;

  // Marks that announcing code on the stack watches: the destructor flags
  // them, so an announcer whose listener destroyed the cache stops without
  // touching it.
  class AliveWatch {
  public:
    // Out of line: seen inlined, the compiler takes the chain for a local's
    // address kept past its scope.
    [[gnu::noinline]] explicit AliveWatch(GameDataCache& cache);
    [[gnu::noinline]] ~AliveWatch();
    AliveWatch(const AliveWatch&) = delete;
    AliveWatch& operator=(const AliveWatch&) = delete;
    bool Gone() const { return gone_; }

  private:
    friend class GameDataCache;
    GameDataCache* cache_;
    AliveWatch* next_;
    bool gone_ = false;
  };
  AliveWatch* watches_ = nullptr;

  // The computed paths' registrations per tree they were installed on; their
  // getters read this cache, so they go with it. A later install on the same
  // tree replaces the getters, so only the newest handles are kept.
  struct ComputedPaths {
    std::weak_ptr<RezTree> Tree;
    std::vector<std::shared_ptr<Vessa::IDisposable>> Handles;
    // Each path and the computed data installed there, to tell whether all
    // are still in place (another owner may have replaced or removed one).
    std::vector<std::pair<const RezPath*, std::shared_ptr<Vessa::Rez::ComputedData<>>>> Installed;
  };
  void InstallComputedPaths();
  std::vector<ComputedPaths> computed_;
};

}  // namespace Vavovi::Storage
