// model/player's share of the model family checked by the family harness
// (model/core/record_conformance_test.h) against the golden tables: its
// rows, its enumerations' value names, its records' fields and the record
// invariants. A record added to the folder is covered by listing it in
// PlayerRecordTypes and its fields in testdata/player_fields.txt.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "model/core/card_records.h"
#include "model/core/model_formatter.h"
#include "model/core/record_conformance_test.h"
#include "model/player/account_records.h"
#include "model/player/daily_tasks.h"
#include "model/player/game_data.h"
#include "model/player/guild_membership.h"
#include "model/player/mail_records.h"
#include "model/player/player_records.h"
#include "model/player/profile_records.h"
#include "model/player/state_records.h"
#include "model/player/statistics_records.h"
#include "model/quests/quest_model_formatter.h"

namespace Vavovi::Model::Conformance {

template <>
struct PolymorphicSample<DailyTaskCondition> {
  static std::shared_ptr<DailyTaskCondition> Make(int) { return std::make_shared<DTCondition_ClearLevel>(); }
};

}  // namespace Vavovi::Model::Conformance

namespace Vavovi::Model {
namespace {

using namespace Conformance;

// Every record of model/player, in row order.
using PlayerRecordTypes =
    std::tuple<GameData, NpcData, PlayerInternalData, PlayerNotifyData, PlayerIdentityData, InvitationCodeData, ReplayRecordData, OfflineRewardData,
               PlayerStatsInfo, PlayerBriefInfo, PlayerPublicInfo, PlayerPeriodicInfo, CharacterAbilityInfo,
               ChestState, MagicItemState, MailState, MailInfo, ChargeState, KeyValueItem, ProtectionCatState,
               PlayerSeasonData, PlayerGuildData, CardSupplyNotifyItem, DailyTaskSlotItem, DTCondition_OpenHotpot,
               DTCondition_LevelUpCard, DTCondition_ClearLevel, DTCondition_Challenge, DailyTaskInfo>;

class PlayerFamily : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    PlayerRecords::Register();
    ModelFormatter();
    // The save holds quest records, which their own family reads.
    QuestModel::QuestModelFormatter();
  }
};

MODEL_FOLDER_CONFORMANCE_TESTS(PlayerFamily, "player", PlayerRecordTypes,
                               std::string(MODEL_PLAYER_TESTDATA) + "/player_fields.txt",
                               std::string(MODEL_PLAYER_TESTDATA) + "/player_enums.txt")

TEST_F(PlayerFamily, RegisteringAgainChangesNothing) { EXPECT_NO_THROW(PlayerRecords::Register()); }

}  // namespace
}  // namespace Vavovi::Model
