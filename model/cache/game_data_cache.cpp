#include "model/cache/game_data_cache.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "framework/foundation/environment.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/logs.h"
#include "model/cache/cache_text.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "model/config/season_config.h"
#include "model/pets/pet_info.h"
#include "model/quests/quest_records.h"

namespace Vavovi::Storage {

using Model::GameData;

namespace {

template <class T>
void EnsurePresent(std::shared_ptr<T>& part) {
  if (!part) part = std::make_shared<T>();
}

template <class Map>
typename Map::mapped_type Find(const Map& map, std::string_view key) {
  auto it = map.find(key);
  return it == map.end() ? typename Map::mapped_type() : it->second;
}


}  // namespace

GameDataCache::GameDataCache()
    : _rnd(static_cast<std::mt19937::result_type>(Vessa::Environment::CurrentDevice().UtcNow().Ticks())),
      _rezTree(std::make_shared<RezTree>()) {}

GameDataCache::AliveWatch::AliveWatch(GameDataCache& cache) : cache_(&cache), next_(cache.watches_) {
  cache.watches_ = this;
}

GameDataCache::AliveWatch::~AliveWatch() {
  if (!gone_) cache_->watches_ = next_;
}

GameDataCache::~GameDataCache() {
  // An announcer on the stack (a listener of it is destroying the cache)
  // stops instead of touching what is freed here.
  for (AliveWatch* watch = watches_; watch; watch = watch->next_) watch->gone_ = true;
  ReleaseMirrors();
  for (auto& paths : computed_)
    if (paths.Tree.lock())
      for (auto& handle : paths.Handles) handle->Dispose();
}

void GameDataCache::SetData(std::shared_ptr<GameData> data) {
  if (!data) throw Vessa::ArgumentNullException();
  Rebuild(std::move(data), true);
}

void GameDataCache::SetRez(std::shared_ptr<RezTree> rezTree) {
  if (!rezTree) throw Vessa::ArgumentNullException();
  _rezTree = std::move(rezTree);
  if (_data) InitializeRez();
}

void GameDataCache::RebuildGameDataCache() {
  if (!_data) throw Vessa::InvalidOperationException("No data");
  Rebuild(_data, false);
}

void GameDataCache::Rebuild(std::shared_ptr<GameData> data, bool publish) {
  // What the old state answers with, kept whole until the new one is built:
  // a failure while building puts it back as it was.
  struct OldState {
    std::shared_ptr<GameData> Data;
    TextMap<std::shared_ptr<Model::PlayerPetItem>> Pets;
    TextMap<std::shared_ptr<Model::PlayerInventoryItem>> InventoryItems;
    TextMap<std::shared_ptr<Model::PlayerStoryRewardItem>> StoryRewards;
    TextMap<std::shared_ptr<Model::KeyValueItem>> CustomDatas;
    TextSet DisabledTriggers;
    DailyTaskCollection DailyTasks;
    TextMap<std::shared_ptr<QuestModel::PlayerQuest>> Quests;
    Vessa::Collections::UniqueMultiDictionary<std::string, std::shared_ptr<QuestModel::PlayerQuest>> QuestsBySite;
    std::vector<std::shared_ptr<Model::ResourceIslandBattleData>> ResIslands;
  };
  OldState old{_data,
               std::move(_pets),
               std::move(_inventoryItems),
               std::move(_storyRewards),
               std::move(_customDatas),
               std::move(_disabledClientGlobalTriggers),
               std::move(_dailyTaskCollection),
               std::move(_quests),
               std::move(_questsBySite),
               _resIslands};
  const auto restore = [&] {
    _data = old.Data;
    _pets = std::move(old.Pets);
    _inventoryItems = std::move(old.InventoryItems);
    _storyRewards = std::move(old.StoryRewards);
    _customDatas = std::move(old.CustomDatas);
    _disabledClientGlobalTriggers = std::move(old.DisabledTriggers);
    _dailyTaskCollection = std::move(old.DailyTasks);
    _quests = std::move(old.Quests);
    _questsBySite = std::move(old.QuestsBySite);
    _resIslands = std::move(old.ResIslands);
  };
  _pets.clear();
  _inventoryItems.clear();
  _storyRewards.clear();
  _customDatas.clear();
  _disabledClientGlobalTriggers.clear();
  _dailyTaskCollection.Clear();
  _quests.clear();
  _questsBySite.Clear();

  // The mapped children the outgoing save answers for, read from its lists
  // as they stand now (pushes since its login included).
  const std::vector<MappedChild> previous = publish && old.Data ? MappedPathsOf(*old.Data) : std::vector<MappedChild>();
  // Another account is another player, not another save object: a
  // reconnection brings a new save of the same player.
  const bool anotherPlayer = old.Data && old.Data->Id != data->Id;

  std::vector<std::function<void()>> pending;
  // The outgoing quests leave first, by key, so that listeners made per
  // quest do not pile up over logins.
  {
    std::vector<std::pair<std::string, std::shared_ptr<QuestModel::PlayerQuest>>> outgoing(old.Quests.begin(),
                                                                                           old.Quests.end());
    std::sort(outgoing.begin(), outgoing.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& entry : outgoing) pending.push_back([this, quest = std::move(entry.second)] { OnQuestRemoved(quest); });
  }
  pending_ = &pending;
  try {
    _data = std::move(data);
    RebuildState();
  } catch (...) {
    pending_ = nullptr;
    restore();
    throw;
  }
  pending_ = nullptr;
  if (anotherPlayer) ReleaseGuild();

  // The new state is whole: from here on listeners run. One that throws
  // stops its own raise; the rest still hear the new state, and the first
  // error reaches the caller at the end.
  AliveWatch watch(*this);
  std::exception_ptr failure;
  const auto attempt = [&failure](auto&& step) {
    try {
      step();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  };
  if (publish && _rezTree) {
    const auto tree = _rezTree;
    attempt([&] { InitializeRez(); });
    if (watch.Gone()) {
      if (failure) std::rethrow_exception(failure);
      return;
    }
    // Keys, not paths: a login brings back nearly every key, and only the
    // ones that went need a path. Mostly in the same order, too: then no
    // child went and there is nothing to search.
    std::vector<MappedChild> current = MappedPathsOf(*_data);
    if (current != previous) {
      const auto byKey = [](const MappedChild& a, const MappedChild& b) {
        return std::less<const RezPath*>()(a.Base, b.Base) || (a.Base == b.Base && a.Key < b.Key);
      };
      std::sort(current.begin(), current.end(), byKey);
      for (const MappedChild& child : previous) {
        if (std::binary_search(current.begin(), current.end(), child, byKey)) continue;
        attempt([&] { tree->SetBoxed(child.Path(), Vessa::Boxed()); });
        if (watch.Gone()) break;
      }
    }
  }
  for (auto& announce : pending) {
    if (watch.Gone()) break;
    attempt(announce);
  }
  if (!watch.Gone() && publish) attempt([&] { OnDataSet(); });
  if (failure) std::rethrow_exception(failure);
}

void GameDataCache::RebuildState() {
  FillAbsentParts();
  FixHotpot();
  const std::vector<bool> enabledPets = RebuildTables();
  FixCards(enabledPets);
  FixCardDecks();
  // Free slots open at the player's level and decks A and B fill up; their
  // events wait with the others until the new state is in place.
  AutoOpenPetSlots(Model::BattleSides::Attack);
  AutoOpenPetSlots(Model::BattleSides::Defend);
  AutoEquipPets(Model::CardDeckTypes::A);
  AutoEquipPets(Model::CardDeckTypes::B);
  FixDailyTask();
  FixProfession();
  FixResourceIsland();
  FixSoloAdventure();
  FixSites();
}

void GameDataCache::FillAbsentParts() {
  GameData& d = *_data;
  if (!d.CharacterAbility) {
    d.CharacterAbility = std::make_shared<Model::CharacterAbilityInfo>();
    d.CharacterAbility->Enabled = false;
    if (auto game = Model::DudodGameConfig::Default()) d.CharacterAbility->BaseStick = game->Lv0BranchStick;
  }
  // Lists are plain vectors here: an absent list reads as an empty one.
  if (!d.ProtectionCat) {
    d.ProtectionCat = std::make_shared<Model::ProtectionCatState>();
    d.ProtectionCat->ProtectionLevel = 1;
    d.ProtectionCat->CoolDownFinishTime = Vessa::Environment::CurrentDevice().UtcNow();
  }
  EnsurePresent(d.Stats);
  EnsurePresent(d.ShipPosition);
  if (auto shop = GetShopConfig())
    for (std::size_t i = 0; i < shop->ShopChests.size() && i <= static_cast<std::size_t>(MaxServerListIndex); ++i)
      GetOrCreateShopItem(static_cast<std::int32_t>(i));
  const auto season = Model::SeasonConfig::Default();
  const Vessa::NullableString seasonId = season ? season->SeasonId : Vessa::NullableString();
  if (!d.SeasonData || d.SeasonData->SeasonId != seasonId) {
    d.SeasonData = std::make_shared<Model::PlayerSeasonData>();
    d.SeasonData->SeasonId = seasonId;
  }
  if (d.SeasonData->Level < 0) d.SeasonData->Level = 0;
  EnsurePresent(d.Guild);
  if (auto player = Model::PlayerConfig::Default())
    if (d.CharacterLevel > player->CharacterLevelMax()) d.CharacterLevel = player->CharacterLevelMax();
}

std::vector<bool> GameDataCache::RebuildTables() {
  // The tables start empty (Rebuild): a second account answers only for
  // itself.
  GameData& d = *_data;
  // Sized once: filled from empty, each table would otherwise grow its
  // buckets several times a login.
  _pets.reserve(d.Pets.size());
  _inventoryItems.reserve(d.InventoryItems.size());
  _storyRewards.reserve(d.StoryRewards.size());
  _customDatas.reserve(d.CustomDatas.size());
  _disabledClientGlobalTriggers.reserve(d.DisabledClientGlobalTriggers.size());
  _quests.reserve(d.Quests.size());
  std::vector<bool> enabledPets(d.Pets.size(), false);
  for (std::size_t i = 0; i < d.Pets.size(); ++i) {
    const auto& pet = d.Pets[i];
    if (!pet) continue;
    auto info = pet->GetPetObject();
    pet->Version = info ? info->Version : 0;
    enabledPets[i] = info && info->IsEnabled();
    // A pet FixCards removes never stays in the table: the last pet of a key
    // decides whether the key is there, as when each was put in and the
    // removed ones taken out again, without the entries made and dropped.
    if (enabledPets[i]) _pets.insert_or_assign(Internal::Text(pet->Pet), pet);
    else if (const auto it = _pets.find(pet->Pet ? std::string_view(*pet->Pet) : std::string_view()); it != _pets.end())
      _pets.erase(it);
  }
  for (const auto& item : d.InventoryItems)
    if (item) _inventoryItems.insert_or_assign(Internal::Text(item->Item), item);
  for (const auto& reward : d.StoryRewards)
    if (reward) _storyRewards.insert_or_assign(Internal::Text(reward->Reward), reward);
  for (const auto& custom : d.CustomDatas)
    if (custom) _customDatas.insert_or_assign(Internal::Text(custom->Key), custom);
  for (const auto& trigger : d.DisabledClientGlobalTriggers)
    if (trigger) _disabledClientGlobalTriggers.insert(*trigger);
  // The quests without a configuration leave the save. Most logins drop
  // none: the kept list is only made from the first one dropped, and the
  // save's list is replaced only at the end, so a failure on the way leaves
  // it as it came.
  std::optional<std::vector<std::shared_ptr<QuestModel::PlayerQuest>>> kept;
  for (std::size_t i = 0; i < d.Quests.size(); ++i) {
    const auto& quest = d.Quests[i];
    auto info = quest ? quest->GetQuestObject() : nullptr;
    if (!info) {
      if (!kept) kept.emplace(d.Quests.begin(), d.Quests.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    _quests.insert_or_assign(Internal::Text(quest->Quest), quest);
    if (!Vessa::IsNullOrEmpty(info->OwnerSite)) _questsBySite.Add(*info->OwnerSite, quest);
    // Told once the new state is in place; a listener that took the quest
    // out meanwhile (on hearing an earlier one) is not told it came.
    pending_->push_back([this, quest] {
      if (GetQuest(Internal::Text(quest->Quest)) == quest) OnQuestAdded(quest, true);
    });
    if (kept) kept->push_back(quest);
  }
  if (kept) d.Quests = std::move(*kept);
  return enabledPets;
}

void GameDataCache::OnQuestAdded(const std::shared_ptr<QuestModel::PlayerQuest>& quest, bool isInit) {
  QuestAdded.Raise(quest, isInit);
}

void GameDataCache::RebuildLevelCache(const std::vector<std::shared_ptr<Model::PlayerLevelItem>>* data) {
  if (!data) return;
  Fix_ClearMainLine();
  for (const auto& item : *data) Fix_AddMainLine(item);
}

void GameDataCache::RebuildBattleNotifyItems(const std::vector<std::shared_ptr<Model::BattleNotifyItem>>* items) {
  if (!items) return;
  _battleNotifyItemList = *items;
}

void GameDataCache::RebuildResourceIslands(
    const std::vector<std::shared_ptr<Model::ResourceIslandBattleData>>* items) {
  if (!items) return;
  _resIslands = *items;
}

std::shared_ptr<Model::PlayerShopChestItem> GameDataCache::GetOrCreateShopItem(std::int32_t index) {
  if (!_data) return nullptr;
  if (index < 0 || index > MaxServerListIndex) {
    Vessa::Logs::LogWarning(Vessa::Boxed("GetOrCreateShopItem: index " + std::to_string(index) + " refused"));
    return nullptr;
  }
  auto& chests = _data->ShopChests;
  if (chests.size() < static_cast<std::size_t>(index) + 1) chests.resize(static_cast<std::size_t>(index) + 1);
  auto& slot = chests[static_cast<std::size_t>(index)];
  if (!slot) slot = std::make_shared<Model::PlayerShopChestItem>();
  return slot;
}

void GameDataCache::Fix_ClearMainLine() {
  _mainLevelList.clear();
  _mainLevels.clear();
}

void GameDataCache::Fix_AddMainLine(const std::shared_ptr<Model::PlayerLevelItem>& item) {
  // A null item or one without a key cannot be looked up; it is left out.
  if (!item || !item->Level) return;
  if (_mainLevels.contains(*item->Level)) return;
  _mainLevels.emplace(*item->Level, item);
  _mainLevelList.push_back(item);
}

std::shared_ptr<Model::SocialConfig> GameDataCache::GetSocialConfig() { return Model::SocialConfig::Default(); }
std::shared_ptr<Model::AdsConfig> GameDataCache::GetAdsConfig() { return Model::AdsConfig::Default(); }
std::shared_ptr<Model::ShopConfig> GameDataCache::GetShopConfig() { return Model::ShopConfig::Default(); }

std::shared_ptr<Model::PlayerPetItem> GameDataCache::GetPetItem(std::string_view key) const { return Find(_pets, key); }
std::shared_ptr<Model::PlayerInventoryItem> GameDataCache::GetInventoryItem(std::string_view key) const {
  return Find(_inventoryItems, key);
}
std::shared_ptr<Model::PlayerLevelItem> GameDataCache::GetLevelItem(std::string_view key) const {
  return Find(_mainLevels, key);
}
std::shared_ptr<Model::PlayerStoryRewardItem> GameDataCache::GetStoryRewardItem(std::string_view key) const {
  return Find(_storyRewards, key);
}
std::shared_ptr<Model::KeyValueItem> GameDataCache::GetCustomDataItem(std::string_view key) const {
  return Find(_customDatas, key);
}
bool GameDataCache::IsClientGlobalTriggerDisabled(std::string_view key) const {
  return _disabledClientGlobalTriggers.find(key) != _disabledClientGlobalTriggers.end();
}
std::shared_ptr<QuestModel::PlayerQuest> GameDataCache::GetQuest(std::string_view key) const {
  return Find(_quests, key);
}
std::vector<std::shared_ptr<QuestModel::PlayerQuest>> GameDataCache::GetQuestsOfSite(const std::string& site) const {
  std::vector<std::shared_ptr<QuestModel::PlayerQuest>> out;
  for (const auto& quest : _questsBySite[site]) out.push_back(quest);
  return out;
}

bool GameDataCache::RequireData(std::string_view operation) const {
  if (_data) return true;
  Vessa::Logs::LogWarning(Vessa::Boxed(std::string(operation) + " before login: ignored"));
  return false;
}

// ---- computed values -------------------------------------------------------

std::shared_ptr<Model::CharacterLevelConfig> GameDataCache::GetCharacterLevelConfig() const {
  auto player = Model::PlayerConfig::Default();
  if (!_data || !player) return nullptr;
  return player->GetCharLevelConfig(_data->CharacterLevel);
}

std::int32_t GameDataCache::GetNextLevelExperience() const {
  auto player = Model::PlayerConfig::Default();
  if (!_data || !player || _data->CharacterLevel >= player->CharacterLevelMax()) return 0;
  auto next = player->GetCharLevelConfig(_data->CharacterLevel + 1);
  return next ? next->LevelUpExp : 0;
}

std::int32_t GameDataCache::GetMaxVitality() const {
  auto level = GetCharacterLevelConfig();
  return level ? level->VitalityMax : 0;
}

std::int32_t GameDataCache::GetMaxGold() const {
  auto level = GetCharacterLevelConfig();
  return level ? level->GoldStorageMax : 0;
}

std::int32_t GameDataCache::GetMaxGoldCat() const {
  auto level = GetCharacterLevelConfig();
  auto player = Model::PlayerConfig::Default();
  if (!level || !player) return 0;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(level->GoldCatPerHour) *
                                   static_cast<std::uint32_t>(player->GoldCatStorageMaxTimes));
}

std::int32_t GameDataCache::GetMaxRingCat() const {
  auto level = GetCharacterLevelConfig();
  auto player = Model::PlayerConfig::Default();
  if (!level || !player) return 0;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(level->RingCatPerHour) *
                                   static_cast<std::uint32_t>(player->RingCatStorageMaxTimes));
}

bool GameDataCache::IsChallengeCatMaxReached() const {
  auto player = Model::PlayerConfig::Default();
  if (!_data || !player) return false;
  const std::int32_t times = _data->ChallengeChest ? _data->ChallengeChest->Times : 0;
  const auto& entries = player->ChallengeCatConfigs;
  if (times < 0) return false;
  if (static_cast<std::size_t>(times) >= entries.size()) return true;
  const auto& entry = entries[static_cast<std::size_t>(times)];
  return !entry || _data->CharacterLevel < entry->CharacterLevel;
}

bool GameDataCache::HasTutorialLevel() const {
  auto game = Model::DudodGameConfig::Default();
  if (!_data || !game || !game->EnableTutorial || _data->CharacterLevel > 4) return false;
  return std::any_of(_mainLevelList.begin(), _mainLevelList.end(), [](const auto& level) {
    return level && level->IsInTutorial() && level->State != Model::LevelPlayState::Cleared;
  });
}

float GameDataCache::GetRateValueSafe(float value) {
  if (std::isnan(value)) return value;
  return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace Vavovi::Storage
