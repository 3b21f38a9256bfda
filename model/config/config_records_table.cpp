/*
 * Builds the rows of the configuration family from number 145 on, each pairing a record or enum
 * type with the number and key that identify it in data. Making a row instantiates the codec of
 * its type, so every type named here must be complete, which is why the headers of all these
 * records are included. GameConfigRows keeps no state: each call returns a new vector with the
 * same content, and the table changes only by editing the list.
 */
#include "model/config/config_records_table.h"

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
#include "model/core/model_rows_io.h"

namespace Vavovi::Model::Internal {

// By row number, after the rows of config_records.cpp. The keys are fixed
// values that configuration data refers to: never change one.
std::vector<ModelTypeRow> GameConfigRows() {
  // Row numbers are written out, not derived from the position in the list, and they are not
  // contiguous: 152 is followed by 154, 168 by 182 and 189 by 232. Adding or removing a line
  // therefore must not shift the numbers of its neighbours. Enums go through EnumRow, since an
  // enum can have no Fields() for a record codec to walk; a type changed from one kind to the
  // other needs the matching helper.
  return {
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

}  // namespace Vavovi::Model::Internal
