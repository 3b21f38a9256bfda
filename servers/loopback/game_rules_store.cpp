/*
 * Builds one GameRules value by walking the data storage class by class. Keyed records go through
 * CopyEachKey into maps, while a configuration class with a single record in force is scanned for
 * its first record that is not null. Records are cloned on the way, so the result shares none of
 * them with the storage. The game configuration is read before the card tables, because its links
 * decide which table each rarity gets.
 */
#include "servers/loopback/game_rules_store.h"

#include <algorithm>

#include <iterator>

#include "framework/data/data_collection.h"
#include "framework/data/data_storage.h"
#include "framework/types/object_type.h"
#include "model/config/ads_config.h"
#include "model/config/battle_config.h"
#include "model/config/game_config.h"
#include "model/config/match_config.h"
#include "model/config/activity_configs.h"
#include "model/config/season_config.h"
#include "model/config/player_config.h"
#include "model/config/resource_island.h"
#include "model/config/shop_config.h"
#include "model/core/card_records.h"
#include "model/core/reward_pool.h"
#include "model/guild/guild_adventure.h"
#include "model/guild/guild_adventure_config.h"
#include "model/guild/guild_config.h"
#include "model/pets/hotpot_info.h"
#include "model/pets/level_curve.h"
#include "model/pets/level_records.h"
#include "model/pets/pet_info.h"
#include "model/player/daily_tasks.h"
#include "model/quests/quest_records.h"
#include "model/quests/site_records.h"

namespace Vavovi::Servers {

namespace {

// Each key once, the newest layer's record under it (the store's lookup),
// and under its data id too: the client names levels by data id ("M.1"), as
// the store's lookup takes either.
template <class T, class Map>
void CopyEachKey(Map& into) {
  for (const auto& key : Vessa::DataStorage::GetKeys<T>()) {
    // The storage can list a key more than once, and a key may already stand in the map as another
    // record's data id; the entry already there stays.
    if (into.contains(key)) continue;
    auto record = Vessa::DataStorage::GetObject<T>(key);
    if (!record) continue;
    auto copy = CloneRecord(record);
    // Key and data id share this one copy. The server relies on that: NextMainLevel and HoldsLevel
    // compare record pointers to see that two names mean one level, and HotpotsOfRarity uses them
    // to count a hotpot once. A second clone under the data id would break all three.
    into.emplace(key, copy);
    if (const auto id = Vessa::DataStorage::GetDataId(Vessa::Boxed(record)); id && !id->empty() && *id != key)
      into.emplace(*id, copy);
  }
}

}  // namespace

// A class without a record leaves its pointer null or its map empty, and nothing fails here. The
// request handlers meet the gap later: without a game configuration, for example, OpenAChest
// answers DataNotFound.
GameRules GameRulesFromStore() {
  GameRules rules;
  CopyEachKey<Model::LevelBasicInfo>(rules.Levels);
  CopyEachKey<Model::LevelConditionInfo>(rules.LevelConditions);
  // The collection's order is kept because NextMainLevel opens the entry after the one just won.
  // Items without a data id are left out.
  if (const auto line = Vessa::DataStorage::GetCollection("MainLevel"))
    for (int i = 0; i < line->Count(); ++i)
      if (const auto id = line->GetDataIdAt(i); id && !id->empty()) rules.MainLevels.push_back(*id);
  CopyEachKey<Model::RewardPool>(rules.Pools);
  CopyEachKey<Model::RewardPoolEx>(rules.PoolsEx);
  CopyEachKey<Model::HotpotInfo>(rules.Hotpots);
  CopyEachKey<Model::ValueLevelUpInfo>(rules.Curves);
  for (const auto& key : Vessa::DataStorage::GetKeys<Model::PetInfo>()) {
    if (rules.PetRarities.contains(key)) continue;
    // Only the rarity is kept, under the key alone. LevelUpACard answers PetNotFound for a pet
    // missing here.
    if (const auto pet = Vessa::DataStorage::GetObject<Model::PetInfo>(key)) rules.PetRarities.emplace(key, pet->Rare);
  }
  std::shared_ptr<Model::DudodGameConfig> game;
  // The storage's own record is held, not a clone, since its card table links are followed further
  // down.
  for (const auto& each : Vessa::DataStorage::GetObjects<Model::DudodGameConfig>())
    if (!game && each) game = each;
  if (game) rules.Game = CloneRecord(game);
  for (const auto& each : Vessa::DataStorage::GetObjects<Model::BattleConfig>())
    if (!rules.Battle && each) rules.Battle = CloneRecord(each);
  for (const auto& each : Vessa::DataStorage::GetObjects<Model::ShopConfig>())
    if (!rules.Shop && each) rules.Shop = CloneRecord(each);
  for (const auto& each : Vessa::DataStorage::GetObjects<Model::PlayerConfig>())
    if (!rules.PlayerRules && each) rules.PlayerRules = CloneRecord(each);
  for (const auto& each : Vessa::DataStorage::GetObjects<Model::AdsConfig>())
    if (!rules.Ads && each) rules.Ads = CloneRecord(each);
  using R = Model::RareValue;
  // LevelUpACard indexes CardLevelUps by the number of the rarity, so this order must match the
  // enum's values.
  const R rarities[] = {R::Normal, R::Rare, R::Epic, R::Legend};
  for (std::size_t i = 0; i < std::size(rarities); ++i) {
    std::shared_ptr<Model::CardLevelUpInfo> table = game ? game->GetCardLevelUpInfo(rarities[i]) : nullptr;
    // A table still null after this search leaves its slot empty, and level-ups of that rarity are
    // refused with DataNotFound.
    if (!table)
      for (const auto& each : Vessa::DataStorage::GetObjects<Model::CardLevelUpInfo>())
        if (!table && each && each->Rare == rarities[i]) table = each;
    if (table) rules.CardLevelUps[i] = CloneRecord(table);
  }
  // The quests, daily tasks, the season and the guild's limits; the first
  // record of a configuration class is the one in force, as for the client.
  CopyEachKey<QuestModel::QuestInfo>(rules.Progress.Quests);
  CopyEachKey<Model::DailyTaskInfo>(rules.Progress.DailyTasks);
  // The DailyTasks map may hold a task twice, under its key and its data id, so the keys alone are
  // listed here. Sorting makes their order independent of the storage's.
  for (const auto& key : Vessa::DataStorage::GetKeys<Model::DailyTaskInfo>())
    if (Vessa::DataStorage::GetObject<Model::DailyTaskInfo>(key)) rules.Progress.DailyTaskKeys.push_back(key);
  std::sort(rules.Progress.DailyTaskKeys.begin(), rules.Progress.DailyTaskKeys.end());
  for (const auto& each : Vessa::DataStorage::GetObjects<Model::SeasonConfig>())
    if (!rules.Progress.Season && each) rules.Progress.Season = CloneRecord(each);
  for (const auto& each : Vessa::DataStorage::GetObjects<GuildModel::GuildConfig>())
    if (!rules.Progress.Guild && each) rules.Progress.Guild = CloneRecord(each);
  std::shared_ptr<Model::BattleConfig> battle;
  for (const auto& each : Vessa::DataStorage::GetObjects<Model::BattleConfig>())
    if (!battle && each) battle = each;
  // A null band still takes a place, as rank 0, so entry i of RankBands stays band i of the
  // configuration.
  if (battle)
    for (const auto& band : battle->RankConfigs) rules.Progress.RankBands.push_back(band ? band->Rank : 0);
  for (const auto& each : Vessa::DataStorage::GetObjects<Model::MatchConfig>())
    if (!rules.Match && each) rules.Match = CloneRecord(each);
  for (const auto& each : Vessa::DataStorage::GetObjects<Model::SoloAdventureConfig>())
    if (!rules.Solo && each) rules.Solo = CloneRecord(each);
  CopyEachKey<Model::ResourceIslandRewardItem>(rules.IslandRewards);
  CopyEachKey<QuestModel::SiteInfo>(rules.Sites);
  for (const auto& each : Vessa::DataStorage::GetObjects<Model::BlackIronConfig>())
    if (!rules.BlackIron && each) rules.BlackIron = CloneRecord(each);
  for (const auto& each : Vessa::DataStorage::GetObjects<GuildModel::GuildAdventureConfig>())
    if (!rules.GuildAdventure && each) rules.GuildAdventure = CloneRecord(each);
  // An adventure level is a data item with both its basic record and its
  // adventure record, listed as the client's adventure table lists them.
  for (const std::string& id : Vessa::DataStorage::GetDataIds<GuildModel::GuildAdventureLevelInfo>()) {
    const auto basic = Vessa::DataStorage::GetObject<Model::LevelBasicInfo>(id);
    const auto adventure = Vessa::DataStorage::GetObject<GuildModel::GuildAdventureLevelInfo>(id);
    // Levels are grouped by the difficulty of their basic record, and the first level of a
    // difficulty creates its list. An id lacking either record is skipped.
    if (basic && adventure) rules.AdventureLevels[basic->Diffculty].push_back({id, adventure->TowerCount});
  }
  return rules;
}

}  // namespace Vavovi::Servers
