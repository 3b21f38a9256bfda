/*
 * Hands the player family's rows to ModelFormatter once per process, after those of the battle and
 * configuration folders. The save's row and the card decks' are listed here, the others come from
 * PlayerPartRows, and both lists go over in a single call.
 */
#include "model/player/player_records.h"

#include <vector>

#include "model/battle/battle_formatter.h"
#include "model/config/config_records.h"
#include "model/core/model_rows_io.h"
#include "model/player/account_records.h"
#include "model/player/daily_tasks.h"
#include "model/player/game_data.h"
#include "model/player/guild_membership.h"
#include "model/player/mail_records.h"
#include "model/player/player_enums.h"
#include "model/player/player_records_table.h"
#include "model/player/profile_records.h"
#include "model/player/state_records.h"
#include "model/player/statistics_records.h"

namespace Vavovi::Model {
namespace {

// By row number of the family's table. The keys are fixed values that saves
// and packets refer to: never change one.
std::vector<ModelTypeRow> PlayerRows() {
  return {
    EnumRow<CardDeckTypes>(12, "a16595d7-a11b-4199-985b-c47ee29ecf8f"),
    RecordRow<GameData>(169, "b97376a3-6221-4321-ae5f-1d56ddd1a9e4"),
  };
}

}  // namespace

void PlayerRecords::Register() {
  static bool registered = false;
  if (registered) return;
  AddBattleModelTypes();
  ConfigRecords::Register();
  std::vector<ModelTypeRow> rows = PlayerRows();
  const std::vector<ModelTypeRow> later = Internal::PlayerPartRows();
  // Appending keeps the row order, as the second list starts at 170, right after the save's 169.
  rows.insert(rows.end(), later.begin(), later.end());
  ModelFormatter::AddTypes(rows);
  // Set last, so a call that throws leaves the flag false and a later call starts over.
  registered = true;
}

}  // namespace Vavovi::Model
