/*
 * Registers this folder's enumerations and records with the model formatter, then attaches its
 * singletons and caches to the steps of the model's cache rebuild. Register joins the rows listed
 * here with those from Internal::GameConfigRows and hands them over in one call. The steps are
 * just recorded at that point; their work runs when Model::CreateCache goes through them. A flag
 * makes repeated calls harmless.
 */
#include "model/config/config_records.h"

#include <vector>

#include "model/config/activity_configs.h"
#include "model/config/activity_rewards.h"
#include "model/config/ads_config.h"
#include "model/config/battle_config.h"
#include "model/config/client_text_info.h"
#include "model/config/config_records_table.h"
#include "model/config/effect_config.h"
#include "model/config/game_config.h"
#include "model/config/island_battle.h"
#include "model/config/match_config.h"
#include "model/config/monster_config.h"
#include "model/config/player_config.h"
#include "model/config/resource_island.h"
#include "model/config/season_config.h"
#include "model/config/shop_config.h"
#include "model/config/social_config.h"
#include "model/config/solo_adventure.h"
#include "model/core/model.h"
#include "model/core/model_rows_io.h"
#include "model/pets/hotpot_rules.h"

namespace Vavovi::Model {
namespace {

// By row number of the family's table. The keys are fixed values that
// configuration data refers to: never change one.
std::vector<ModelTypeRow> ConfigRows() {
  // Each row ties a number and a key to a type, with EnumRow for enumerations and RecordRow for
  // records. The numbers need not be continuous: they jump from 119 to 131 here. A row that moves
  // keeps both its number and its key.
  return {
    EnumRow<RewardClaimState>(119, "1f5f8c55-7cb8-45c8-b747-ba0b43520fc4"),
    RecordRow<EffectActorInfo>(131, "dcf692d7-226e-4498-8f50-7468556fead4"),
    RecordRow<EffectEmitterInfo>(132, "2ab9e816-b652-4022-88f5-5c7c3a338d34"),
    RecordRow<ResourceIslandConfig>(133, "013370cb-4005-4736-9d9b-e2347f69d604"),
    RecordRow<IslandPositionInfo>(134, "ae3d5ebf-2240-4ee3-b9a0-c30beb9b006b"),
    EnumRow<ABFactionSide>(135, "a79941bb-4034-48a1-b947-7f87eaae809b"),
    RecordRow<ResourceIslandBattleData>(136, "e6361392-604a-4de0-b78a-17e89d5a568d"),
    RecordRow<ResourceIslandRewardItem>(137, "c8adca20-3e02-4806-8b89-95a3786349d5"),
    RecordRow<BlackIronConfig>(138, "cb573abe-3a67-4d80-a380-ccaba58cff24"),
    RecordRow<BlackIronActivityRewardConfig>(139, "5a19d465-41fd-4e2f-9793-e0bd8345d679"),
    RecordRow<SoloAdventureConfig>(140, "04363072-89de-4776-b928-ed2fe9dd53c9"),
    RecordRow<AdventureLevelInfo>(141, "b0919ee0-d0e3-4b69-afa3-1768e9176abd"),
    RecordRow<MonsterConfigInfo>(142, "661011b2-7f6e-4d5c-90c5-5025e719e826"),
    RecordRow<MonsterConfigItem>(143, "2c434736-4948-4348-bd35-95b87775d400"),
    RecordRow<PlayerSoloAdventureItem>(144, "ab028e58-9779-4c11-b905-682c31972f4c"),
  };
}

}  // namespace

void ConfigRecords::Register() {
  static bool registered = false;
  // Later calls stop here, so neither the types nor the steps are added twice.
  if (registered) return;
  std::vector<ModelTypeRow> rows = ConfigRows();
  const std::vector<ModelTypeRow> later = Internal::GameConfigRows();
  rows.insert(rows.end(), later.begin(), later.end());
  ModelFormatter::AddTypes(rows);
  // Set once the types have been accepted. If AddTypes throws, the flag stays false and the next
  // call tries again.
  registered = true;

  // The singletons' resets, in the rebuild's order. ClientEffectConfig has no
  // setter and TouTiaoConfig keeps its first record: neither is reset.
  Model::RegisterDefaultReset<DudodGameConfig>(ModelCacheStep::ResetDudodGameConfig);
  // Each singleton is paired with the step of its own name. A missing line would let a record set
  // by hand, such as a login result's, outlive the next data load.
  Model::RegisterDefaultReset<PlayerConfig>(ModelCacheStep::ResetPlayerConfig);
  Model::RegisterDefaultReset<BattleConfig>(ModelCacheStep::ResetBattleConfig);
  Model::RegisterDefaultReset<ShopConfig>(ModelCacheStep::ResetShopConfig);
  Model::RegisterDefaultReset<MatchConfig>(ModelCacheStep::ResetMatchConfig);
  Model::RegisterDefaultReset<ResourceIslandConfig>(ModelCacheStep::ResetResourceIslandConfig);
  Model::RegisterDefaultReset<MistBusinessmanConfig>(ModelCacheStep::ResetMistBusinessmanConfig);
  Model::RegisterDefaultReset<BlackIronConfig>(ModelCacheStep::ResetBlackIronConfig);
  Model::RegisterDefaultReset<SoloAdventureConfig>(ModelCacheStep::ResetSoloAdventureConfig);
  Model::RegisterDefaultReset<HomelandConfig>(ModelCacheStep::ResetHomelandConfig);
  Model::RegisterDefaultReset<SeasonConfig>(ModelCacheStep::ResetSeasonConfig);
  Model::RegisterDefaultReset<SocialConfig>(ModelCacheStep::ResetSocialConfig);
  Model::RegisterDefaultReset<AdsConfig>(ModelCacheStep::ResetAdsConfig);
  Model::RegisterDefaultReset<IronSourceConfig>(ModelCacheStep::ResetIronSourceConfig);

  // BattleConfig takes part in the rebuild twice: the reset above drops the old default, and this
  // step builds the cache that belongs to the default record itself. It works on the record it is
  // handed, so it must run after the reset.
  Model::RegisterOnDefault<BattleConfig>(ModelCacheStep::BattleConfig, [](BattleConfig& c) { c.CreateCache(); });
  // The hotpot caches are model/pets' rules, but that folder registers no
  // step of its own for them.
  Model::RegisterCacheStep(ModelCacheStep::HotpotInfo, [] { CreateHotpotCaches(); });
  // The reward table is static and gathered from many records, not from one singleton, so it uses
  // a plain step without a default record.
  Model::RegisterCacheStep(ModelCacheStep::ResourceIslandRewardItem, [] { ResourceIslandRewardItem::CreateCache(); });
}

}  // namespace Vavovi::Model
