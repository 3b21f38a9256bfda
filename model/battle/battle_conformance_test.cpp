// model/battle's share of the model family checked by the family harness
// (model/core/record_conformance_test.h) against the golden tables: its
// rows, its enumerations' value names, its records' fields and the record
// invariants. A record added to the folder is covered by listing it in
// BattleRecords and its fields in testdata/battle_fields.txt.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "model/battle/battle_data.h"
#include "model/battle/battle_enums.h"
#include "model/battle/battle_formatter.h"
#include "model/battle/defense_records.h"
#include "model/battle/finish_level_info.h"
#include "model/battle/match_records.h"
#include "model/battle/notify_records.h"
#include "model/battle/replay_records.h"
#include "model/battle/statistics_records.h"
#include "model/core/model_formatter.h"
#include "model/core/record_conformance_test.h"

namespace Vavovi::Model {
namespace {

using namespace Conformance;

// Every record of model/battle, in row order.
using BattleRecords =
    std::tuple<FinishLevelInfo, PlayerReplayData, PlayerReplayItem, ReplayInfo, ReplayStep, ReplayExInfo, LevelPreStat, PlayerDefenseData, LevelStatData, LevelStatItem, PetStatData, HighScoreBriefItem, PlayerHighScoreData, PlayerBattleData, BattleMatchInfo, BattleNotifyItem, PerfectProtectInfo, DiamondStatItem, HotpotBattleItem, BattleBriefInfo, BattleMatchChallengeInfo, PlayerDefenseInfo, PlayerDefenseTowerItem>;

class BattleFamily : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    AddBattleModelTypes();
    ModelFormatter();
  }
};

MODEL_FOLDER_CONFORMANCE_TESTS(BattleFamily, "battle", BattleRecords,
                               std::string(MODEL_BATTLE_TESTDATA) + "/battle_fields.txt",
                               std::string(MODEL_BATTLE_TESTDATA) + "/battle_enums.txt")

}  // namespace
}  // namespace Vavovi::Model
