/*
 * Builds the rows that give the battle records and enumerations their number and key in the model
 * family, and registers them with the ModelFormatter. BattleRows makes the list, taking the C++
 * type of a row as a template argument, which is why the record headers are included here.
 * AddBattleModelTypes drives the work: pet types first, then the configuration readers, then this
 * folder's rows. A flag kept for the life of the process makes repeated calls harmless, so several
 * test suites can each ask for the registration.
 */
#include "model/battle/battle_formatter.h"

#include <vector>

#include "model/battle/battle_data.h"
#include "model/battle/battle_enums.h"
#include "model/battle/defense_records.h"
#include "model/battle/finish_level_info.h"
#include "model/battle/match_records.h"
#include "model/battle/notify_records.h"
#include "model/battle/replay_records.h"
#include "model/battle/statistics_records.h"
#include "model/config/pet_config_rules.h"
#include "model/core/model_rows_io.h"
#include "model/pets/pets_formatter.h"

namespace Vavovi::Model {
namespace {

// This folder's rows, by row number of the family's table. The keys are
// fixed values that stored replays and packets refer to: never change one.
std::vector<ModelTypeRow> BattleRows() {
  // The numbers belong to the whole family, not to this folder, so they are not continuous: 32
  // stands apart, then come 205 to 224 and 226 to 231. Enumerations go through EnumRow and records
  // through RecordRow.
  return {
    RecordRow<FinishLevelInfo>(32, "6b57bc19-574a-47bf-bb58-b3618364df08"),
    RecordRow<PlayerReplayData>(205, "d7f22c7b-a215-4455-84ee-70bdb6112f95"),
    RecordRow<PlayerReplayItem>(206, "3d46bc62-c645-4c16-a74c-fb4449218cb5"),
    RecordRow<ReplayInfo>(207, "153c9cdf-59ec-4012-a345-6a81151cc653"),
    RecordRow<ReplayStep>(208, "824711cf-fb27-47df-a4ac-bd053f410460"),
    RecordRow<ReplayExInfo>(209, "3fff81da-e3fe-41a4-9d1f-ad123b29d1dd"),
    EnumRow<ReplayActionType>(210, "4c39988a-d06c-4689-916d-a96d2211242a"),
    RecordRow<LevelPreStat>(211, "3001c76f-d78c-4068-a530-405eedc20de0"),
    RecordRow<PlayerDefenseData>(212, "b5bd5be1-1441-420b-96e8-d4fd1446e467"),
    RecordRow<LevelStatData>(213, "23bd6619-6316-4f55-9452-3f4ec384b272"),
    RecordRow<LevelStatItem>(214, "aa86583c-bb2c-4aeb-bd05-bb71709ed221"),
    RecordRow<PetStatData>(215, "7c233716-1238-45a3-8ed5-404e0f829c4a"),
    RecordRow<HighScoreBriefItem>(216, "15e106ea-1a7c-4a21-b06c-231224601832"),
    RecordRow<PlayerHighScoreData>(217, "c3625821-244f-4909-addc-06fbaa41f86d"),
    RecordRow<PlayerBattleData>(218, "da59313a-91c3-421b-9c83-0491a08c0006"),
    RecordRow<BattleMatchInfo>(219, "8cbf9961-cea9-4641-b95d-fc3f36ee30a1"),
    RecordRow<BattleNotifyItem>(220, "fcc21344-5944-4b2f-bbb1-027e80a43888"),
    EnumRow<BattleTypes>(221, "98bba087-8d59-46df-912e-5f7a4c353a6c"),
    EnumRow<BattleNotifyTypes>(222, "a557b37f-3b6e-4022-84de-df0b3a1246fe"),
    RecordRow<PerfectProtectInfo>(223, "2b19101d-a5e7-4063-a138-a46fdbb96f94"),
    RecordRow<DiamondStatItem>(224, "6f731db7-6f3a-4665-89d3-5fa05e327626"),
    RecordRow<HotpotBattleItem>(226, "d14d8457-a780-4693-93fc-3c2db61c9674"),
    EnumRow<BattlePhase>(227, "3131cc37-8800-4839-8efb-dd4afddb2614"),
    RecordRow<BattleBriefInfo>(228, "4cd53b9e-f414-43ab-b647-905ad1e14272"),
    RecordRow<BattleMatchChallengeInfo>(229, "3cd61d5a-1aeb-4788-92f9-20500e33bfea"),
    RecordRow<PlayerDefenseInfo>(230, "9488836c-1b2a-4169-9a1c-4f1601384caf"),
    RecordRow<PlayerDefenseTowerItem>(231, "83b82eb4-149a-4d46-936c-2118b1f63f35"),
  };
}

}  // namespace

void AddBattleModelTypes() {
  static bool added = false;
  if (added) return;
  AddPetsModelTypes();
  // The pet rules read the configurations through readers this registration
  // installs, since model/pets cannot name those records.
  InstallPetConfigReaders();
  const std::vector<ModelTypeRow> rows = BattleRows();
  ModelFormatter::AddTypes(rows);
  // Set last, so an exception from a step above leaves the flag false and a later call runs all
  // the steps again.
  added = true;
}

}  // namespace Vavovi::Model
