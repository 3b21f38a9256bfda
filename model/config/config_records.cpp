#include "model/config/config_records.h"

#include <vector>

#include "model/config/activity_configs.h"
#include "model/config/activity_rewards.h"
#include "model/config/ads_config.h"
#include "model/config/battle_config.h"
#include "model/config/client_text_info.h"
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
    RecordRow<DudodGameConfig>(145, "55b4f5b4-b8b2-4eb5-b727-9e44c777df64"),
    RecordRow<PlayerConfig>(146, "5146cb40-db25-423a-aabe-e0d47c4f0013"),
    RecordRow<BattleConfig>(147, "0f59d417-d6ec-4066-b4c0-1b3f40f709e3"),
    RecordRow<MatchConfig>(148, "6c470fd7-9af5-4239-bc41-172a20dae634"),
    RecordRow<ShopConfig>(149, "bc537204-b034-43d8-9a97-b063914ed95f"),
    RecordRow<HomelandConfig>(150, "ded4b505-5692-46e7-810e-2603d5c94039"),
    RecordRow<CharacterLevelConfig>(151, "b35a9736-6678-4f5b-a5ed-c32cffe373ca"),
    RecordRow<ChallengeCatConfig>(152, "2dda74c6-9ad5-4e67-830b-0e5b58bff759"),
    RecordRow<RankConfig>(154, "5995d7f5-2e5f-4176-956a-b801f05a2919"),
    RecordRow<ClientEffectConfig>(155, "523b153e-cac1-4404-8aaa-553bfe296ec1"),
    RecordRow<MistBusinessmanConfig>(156, "30c5b638-db70-4aad-9b63-8d1b0320ba60"),
    RecordRow<LobsterRewardConfig>(157, "5ba4c6fe-71ae-4df2-a5e0-941083dfbde4"),
    RecordRow<ActivityRewardConfig>(158, "5d3a0859-f0cd-4f13-8d19-16f0ca6323fd"),
    RecordRow<SeasonConfig>(159, "5a776a74-5a6a-4d8d-b6f0-6133d688f368"),
    RecordRow<ExperienceRewardItem>(160, "bf3fed7a-03f3-4a05-ba19-dd6683ba0d5c"),
    RecordRow<BattleStarConfig>(161, "ac596375-36f2-495c-adec-c6ac7fefb221"),
    RecordRow<DailyAdsRewardConfig>(162, "6233f2f0-2d14-4acd-90b4-f9e5dee430e4"),
    RecordRow<SocialConfig>(163, "e64eb28d-96ba-4616-b790-65d945910ce8"),
    RecordRow<TouTiaoConfig>(164, "935a7596-3007-4508-b742-b70194144dfc"),
    RecordRow<AdsConfig>(165, "9e9c271d-7d5c-492f-82a1-a9ee449aaa83"),
    RecordRow<IronSourceConfig>(166, "90cefa29-ad7a-45fd-bf11-eaf239b51b0e"),
    EnumRow<AdsPlatforms>(167, "e5985dd9-d5e5-4a5f-8d7c-6e63ec36cff8"),
    RecordRow<LanguageAdsConfig>(168, "41ccfca6-ea08-49b7-a272-a0ccac187603"),
    RecordRow<PlayerBattleSetupInfo>(182, "3622973f-67d8-40b8-b647-27d68cbbcfb0"),
    RecordRow<MailLanguageItem>(188, "c1027f8e-30e1-451a-a55d-0c86a4fac1b6"),
    RecordRow<NoticeInfo>(189, "cf05407f-ead2-44f3-811b-8b39487b9c4a"),
    RecordRow<ClientTextInfo>(232, "42fcebb5-dd48-4e4c-ab8c-6553728e650f"),
    EnumRow<TextBindTarget>(233, "613edd48-b13b-4ef4-8b30-0da7dcbf5396"),
    RecordRow<DialogHolderInfo>(234, "5b08b6f8-79eb-4fae-b1ad-221e6eda4453"),
    EnumRow<LanguageCodes>(237, "d83d6cb4-28a5-420b-953e-535c63c40f81"),
  };
}

}  // namespace

void ConfigRecords::Register() {
  static bool registered = false;
  if (registered) return;
  const std::vector<ModelTypeRow> rows = ConfigRows();
  ModelFormatter::AddTypes(rows);
  registered = true;

  // The singletons' resets, in the rebuild's order. ClientEffectConfig has no
  // setter and TouTiaoConfig keeps its first record: neither is reset.
  Model::RegisterDefaultReset<DudodGameConfig>(ModelCacheStep::ResetDudodGameConfig);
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

  Model::RegisterOnDefault<BattleConfig>(ModelCacheStep::BattleConfig, [](BattleConfig& c) { c.CreateCache(); });
  // The hotpot caches are model/pets' rules, but that folder registers no
  // step of its own for them.
  Model::RegisterCacheStep(ModelCacheStep::HotpotInfo, [] { CreateHotpotCaches(); });
  Model::RegisterCacheStep(ModelCacheStep::ResourceIslandRewardItem, [] { ResourceIslandRewardItem::CreateCache(); });
}

}  // namespace Vavovi::Model
