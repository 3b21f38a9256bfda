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
// Another account: SetData with a second save leaves nothing of the first
// answering. Every table is emptied first, the mirror listeners of the
// previous publication are released, and the mapped tree children that the
// previous save wrote are cleared.
//
// Threads: main thread only; nothing is locked.
#include <cstdint>
#include <memory>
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
#include "model/config/game_config.h"
#include "model/config/island_battle.h"
#include "model/config/shop_config.h"
#include "model/config/social_config.h"
#include "model/player/game_data.h"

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

  // Adopts the very record (no copy), rebuilds the tables, repairs the save,
  // publishes it, then OnDataSet. Null is an argument-null error and changes
  // nothing.
  void SetData(std::shared_ptr<Model::GameData> data);
  // Binds to another tree (nothing is removed from the previous one) and
  // publishes the save there when one is set. Null: argument-null error.
  void SetRez(std::shared_ptr<RezTree> rezTree);
  // The rebuild step of SetData on the current save; an invalid-operation
  // error without a save.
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
  const std::vector<std::shared_ptr<Model::ResourceIslandBattleData>>& ResourceIslands() const { return _resIslands; }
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

  // ---- pets, card decks, professions, ability sums, hotpot and cooking slots

  // ---- levels, chapters, story rewards, sites, quests, resource islands,
  // solo adventures, chest timers, game systems, guild membership ----------

  // ---- player-versus-player battle state ---------------------------------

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
  // of change (when the cache has a tree). A throwing listener stops it.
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

private:

  void FillAbsentParts();
  void RebuildTables();
  void FixHotpot();
  void FixCards();
  void FixCardDecks();
  void FixDailyTask();
  void FixProfession();
  void FixResourceIsland();
  void FixSoloAdventure();
  void FixSites();
  void FixQuests() {}

  template <class T>
  void Announce(const Vessa::Rez::RezEventHandle<std::shared_ptr<T>>& event, const std::shared_ptr<T>& push,
                std::initializer_list<RezPath> updates = {});
  void InitializeRez();
  void ReleaseMirrors();
  // The mapped children that a save's lists publish.
  static std::vector<RezPath> MappedPathsOf(const Model::GameData& data);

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

  // Tables of the pet, deck, hotpot and cooking operations.

  // Tables of the level, site, quest, island and guild operations.

  // Tables of the battle operations.

  // The publication's mirror chains on the current tree, released before the
  // next publication so that each runs once per write.
  std::vector<std::shared_ptr<Vessa::IDisposable>> mirrors_;
  // The computed paths' registrations per tree they were installed on; their
  // getters read this cache, so they go with it. A later install on the same
  // tree replaces the getters, so only the newest handles are kept.
  struct ComputedPaths {
    std::weak_ptr<RezTree> Tree;
    std::vector<std::shared_ptr<Vessa::IDisposable>> Handles;
  };
  std::vector<ComputedPaths> computed_;
};

}  // namespace Vavovi::Storage
