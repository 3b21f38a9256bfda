// model/config's share of the model family checked by the family harness
// (model/core/record_conformance_test.h) against the golden tables: its
// rows, its enumerations' value names, its records' fields and the record
// invariants. A record added to the folder is covered by listing it in
// ConfigRecordTypes and its fields in testdata/config_fields.txt.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "model/config/activity_configs.h"
#include "model/config/activity_rewards.h"
#include "model/config/ads_config.h"
#include "model/config/battle_config.h"
#include "model/config/client_text_info.h"
#include "model/config/config_records.h"
#include "model/config/effect_config.h"
#include "model/config/game_config.h"
#include "model/config/island_battle.h"
#include "model/config/match_config.h"
#include "model/config/monster_config.h"
#include "model/config/player_config.h"
#include "model/config/test_records_test.h"
#include "model/config/resource_island.h"
#include "model/config/season_config.h"
#include "model/config/shop_config.h"
#include "model/config/social_config.h"
#include "model/config/solo_adventure.h"
#include "model/core/card_sample_test.h"
#include "model/core/model_formatter.h"
#include "model/core/record_conformance_test.h"
#include "model/pets/pets_formatter.h"

namespace Vavovi::Model::Conformance {

template <>
struct PolymorphicSample<RewardItem> {
  static std::shared_ptr<RewardItem> Make(int seed) { return Testing::MakeRewardItemSample(seed); }
};

}  // namespace Vavovi::Model::Conformance

namespace Vavovi::Model {
namespace {

using namespace Conformance;

// Every record of model/config, in row order.
using ConfigRecordTypes =
    std::tuple<EffectActorInfo, EffectEmitterInfo, ResourceIslandConfig, IslandPositionInfo, ResourceIslandBattleData, ResourceIslandRewardItem,
               BlackIronConfig, BlackIronActivityRewardConfig, SoloAdventureConfig, AdventureLevelInfo,
               MonsterConfigInfo, MonsterConfigItem, PlayerSoloAdventureItem, DudodGameConfig, PlayerConfig,
               BattleConfig, MatchConfig, ShopConfig, HomelandConfig, CharacterLevelConfig, ChallengeCatConfig,
               RankConfig, ClientEffectConfig, MistBusinessmanConfig, LobsterRewardConfig, ActivityRewardConfig,
               SeasonConfig, ExperienceRewardItem, BattleStarConfig, DailyAdsRewardConfig, SocialConfig, TouTiaoConfig, AdsConfig,
               IronSourceConfig, LanguageAdsConfig, PlayerBattleSetupInfo, MailLanguageItem, NoticeInfo, ClientTextInfo, DialogHolderInfo>;

class ConfigFamily : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    Testing::RegisterRewardItemSample();
    AddPetsModelTypes();
    ConfigRecords::Register();
    ModelFormatter();
  }
};

MODEL_FOLDER_CONFORMANCE_TESTS(ConfigFamily, "config", ConfigRecordTypes,
                               std::string(MODEL_CONFIG_TESTDATA) + "/config_fields.txt",
                               std::string(MODEL_CONFIG_TESTDATA) + "/config_enums.txt")

TEST_F(ConfigFamily, RegisteringAgainChangesNothing) { EXPECT_NO_THROW(ConfigRecords::Register()); }

}  // namespace
}  // namespace Vavovi::Model
