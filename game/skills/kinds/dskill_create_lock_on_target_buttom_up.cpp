/*
 * Finds target cells, extends each into a short column and gives the distinct cells to a lock
 * placer. Only targets inside or beside the attack area are looked for.
 */
#include "game/skills/kinds/dskill_create_lock_on_target_buttom_up.h"

#include "game/pieces/actions/action.h"
#include "game/board/board_layer.h"
#include "game/pieces/finder_extensions.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

namespace {
// Columns can overlap: targets (4, 5) and (4, 4) give 4 cells, not 6.
void AddOnce(std::vector<Int2>& cells, Int2 c) {
  for (Int2 seen : cells)
    if (seen.x == c.x && seen.y == c.y) return;
  cells.push_back(c);
}
}  // namespace

SkillStatusCode DSkill_CreateLockOnTargetButtomUp::OnDoSkill(DudodBoard& board) {
  if (SkillValue < 1 || SkillPower < 1) return SkillStatusCode::ValueNotValid;
  const DudodBoard* b = &board;
  const auto targets = PieceFinderExtensions::FindPositions(
      board, SkillValue, Random, Model::AreaModes::All,
      [b](Int2 c) { return b->GetIsTarget(c.x, c.y) && b->GetIsInAttackArea(c.x, c.y); },
      [b](Int2 c) { return b->GetIsTarget(c.x, c.y) && b->GetIsBesideAttackArea(c.x, c.y); });
  std::vector<Int2> cells;
  const BoardLayer& main = board.LayerMain();
  // Goes towards smaller v, so a target at (4, 5) adds (4, 5), (4, 4) and (4, 3). Cells off the
  // board are left out; empty or locked ones are not filtered here.
  for (Int2 t : targets)
    for (std::int32_t up = 0; up <= 2; ++up)
      if (main.IsInBoardUV(t.x, t.y - up)) AddOnce(cells, {t.x, t.y - up});
  auto request = DefenderKinds::LockRequest(*this);
  request->AreaMode = OppositeAreaMode();
  placer_ = DefenderKinds::AddLockPlacer(board, request, std::move(cells), true);
  DelayFinishSkill(board, DefenderKinds::kFinishDelay);
  return SkillStatusCode::Success;
}

}  // namespace Vavovi::Game
