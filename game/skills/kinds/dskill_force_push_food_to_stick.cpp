/*
 * Makes random pieces one at a time and inserts them on the main stick until SkillValue tries are
 * used up, the stick is nearly full or the cap on tries is reached.
 */
#include "game/skills/kinds/dskill_force_push_food_to_stick.h"

#include "framework/foundation/logs.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_stick.h"
#include "game/board/zozad_entries.h"
#include "game/skills/kinds/support_kind_host.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

SkillStatusCode DSkill_ForcePushFoodToStick::OnDoSkill(DudodBoard& board) {
  const std::shared_ptr<DudodStick> stick = board.StickMain();
  if (SkillValue == 0 || !stick || stick->RestSpace() < 2) return SkillStatusCode::ValueNotValid;
  BoardZozad::PlaySound(std::string("Game_Pierce"));
  for (std::int32_t i = 0; i < SkillValue; ++i) {
    // Tested before the try, so exactly MaxTries tries run; a SkillValue of 256 ends without the
    // error line, while 257 can reach it.
    if (i == MaxTries) {
      Vessa::Logs::LogError("DSkill_ForcePushFoodToStick: stopped after " + std::to_string(MaxTries) + " tries");
      break;
    }
    if (PiecePtr piece = board.CreateRandomPiece(true, Infos::SpawnLibraryType::Default, {}))
      SupportKinds::InsertOnStick(*stick, piece, "DSkill_ForcePushFoodToStick");
    // One place of the stick always stays free.
    if (stick->RestSpace() < 2) break;
  }
  board.UpdateBasicUI(false);
  DelayFinishSkill(board, 0.7f);
  return SkillStatusCode::Success;
}

}  // namespace Vavovi::Game
