/*
 * Finds the centres, widens them into one flat list of distinct cells and gives that list to a
 * lock placer. The lock test applies to centres only: a neighbour just has to be on the board and
 * hold a piece, so it may already be locked.
 */
#include "game/skills/kinds/dskill_create_lock_on_boundary_cross.h"

#include "game/pieces/actions/action.h"
#include "game/board/board_layer.h"
#include "game/pieces/finder_extensions.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

namespace {
// Keeps first-seen order and drops repeats. Full crosses centred on (2, 2) and (3, 2) share those
// two cells, so they give 8 cells and not 10.
void AddOnce(std::vector<Int2>& cells, Int2 c) {
  for (Int2 seen : cells)
    if (seen.x == c.x && seen.y == c.y) return;
  cells.push_back(c);
}
}  // namespace

SkillStatusCode DSkill_CreateLockOnBoundaryCross::OnDoSkill(DudodBoard& board) {
  if (SkillValue < 1 || SkillPower < 1) return SkillStatusCode::ValueNotValid;
  const DudodBoard* b = &board;
  auto unlocked = [b](const DudodPiece& p) { return !b->LayerUp().GetIsLocked(p.U(), p.V()); };
  auto beside = [b](const DudodPiece& p) { return b->GetIsBesideAttackArea(p.U(), p.V()); };
  auto inside = [b](const DudodPiece& p) { return b->GetIsInAttackArea(p.U(), p.V()); };
  const auto centres = PieceFinderExtensions::FindMainPieces(
      board, SkillValue, Random, Model::AreaModes::All,
      [=](const DudodPiece& p) { return p.IsFood() && beside(p) && unlocked(p); },
      [=](const DudodPiece& p) { return p.IsObstacle() && beside(p) && unlocked(p); },
      [=](const DudodPiece& p) { return p.IsFood() && inside(p) && unlocked(p); },
      [=](const DudodPiece& p) { return p.IsObstacle() && inside(p) && unlocked(p); });
  std::vector<Int2> cells;
  const BoardLayer& main = board.LayerMain();
  for (const PiecePtr& centre : centres) {
    const std::int32_t u = centre->U();
    const std::int32_t v = centre->V();
    AddOnce(cells, {u, v});
    const Int2 around[] = {{u - 1, v}, {u + 1, v}, {u, v - 1}, {u, v + 1}};
    // The bounds test must come first: a centre on the edge has neighbours off the board, and
    // GetPiece is not called for those.
    for (Int2 c : around)
      if (main.IsInBoardUV(c.x, c.y) && main.GetPiece(c.x, c.y)) AddOnce(cells, c);
  }
  // Count and FindOption are not set here because the cells are listed explicitly. With no centres
  // the list is empty and the cast still reports Success.
  auto request = DefenderKinds::LockRequest(*this);
  request->AreaMode = Model::AreaModes::All;
  placer_ = DefenderKinds::AddLockPlacer(board, request, std::move(cells), true);
  DelayFinishSkill(board, DefenderKinds::kFinishDelay);
  return SkillStatusCode::Success;
}

}  // namespace Vavovi::Game
