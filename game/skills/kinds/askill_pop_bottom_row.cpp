/*
 * Finds cells to hit by scanning columns upwards from the bottom row. FindPositions runs
 * FindBottomPosition once per condition, in falling priority, until SkillValue cells are chosen;
 * FindBottomPosition asks FindV for one row per column and shuffles the result. Cells stacked
 * above the choices are gathered afterwards and do not count towards SkillValue.
 */
#include "game/skills/kinds/askill_pop_bottom_row.h"

#include "framework/foundation/random_helper.h"
#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"

namespace Vavovi::Game {

namespace {

bool Meets(const DudodPiece* piece, const ASkill_PopBottomRow::Condition& condition) {
  return piece && (!condition || condition(*piece));
}

// Pieces stacked on a chosen bottom cell that are hit with it.
bool StacksAbove(const DudodBoard& board, std::int32_t u, std::int32_t v) {
  return board.GetIsLandscape(u, v) || board.GetIsLockedPoppable(u, v) || board.GetIsObstacle(u, v) ||
         board.GetIsBoss(u, v);
}

}  // namespace

// The first occupied cell from the bottom normally settles the column: if it fails the condition,
// nothing above is tried. Invincible and empty cells are passed over, and an Up piece alone makes
// a cell occupied only when it is a lock.
std::int32_t ASkill_PopBottomRow::FindV(const DudodBoard& board, std::int32_t u, const Condition& condition) {
  for (std::int32_t v = DudodBoard::BoardSizeV - 1; v >= 0; --v) {
    if (board.GetIsInvincible(u, v)) continue;
    const DudodPiece* main = board.LayerMain().GetPiece(u, v);
    const DudodPiece* down = board.LayerDown().GetPiece(u, v);
    const DudodPiece* up = board.LayerUp().GetPiece(u, v);
    if (!main && !down && (!up || !up->IsLock())) continue;
    if (Meets(main, condition) || Meets(down, condition) || Meets(up, condition)) return v;
    // Only an outside-marked Down piece lets the scan look further up.
    if (!down || !down->Info().IsOutSide) return -1;
  }
  return -1;
}

std::vector<Int2> ASkill_PopBottomRow::FindBottomPosition(const DudodBoard& board, const Condition& condition) {
  std::vector<Int2> cells;
  for (std::int32_t u = 0; u < DudodBoard::BoardSizeU; ++u) {
    const std::int32_t v = FindV(board, u, condition);
    if (v >= 0) cells.push_back({u, v});
  }
  // Columns were collected left to right; without the shuffle, the cut to SkillValue would favour
  // the left side.
  Vessa::Helpers::RandomHelper::Shuffle(cells, Random);
  return cells;
}

std::vector<Int2> ASkill_PopBottomRow::FindPositions(DudodBoard& board) {
  const Condition conditions[] = {
      [](const DudodPiece& p) {
        return p.Info().IsLandscape || p.IsLock() || p.IsObstacle() || p.IsBoss() ||
               p.WrapType() != DudodPiece::PieceWrapType::None;
      },
      [&board](const DudodPiece& p) { return board.GetIsTargetPiece(&p); },
      [](const DudodPiece& p) { return p.Info().CanPop && p.Info().BlockPiece; },
      [](const DudodPiece& p) { return p.IsFood(); },
  };
  std::vector<Int2> chosen;
  for (const Condition& condition : conditions) {
    // Stopping here also spares the generator the shuffles of the later conditions.
    if (static_cast<std::int64_t>(chosen.size()) >= SkillValue) break;
    const std::vector<Int2> found = FindBottomPosition(board, condition);
    for (const Int2 c : found) {
      if (static_cast<std::int64_t>(chosen.size()) >= SkillValue) break;
      chosen.push_back(c);
    }
  }
  // For a choice at (3, 7) with obstacles at (3, 6) and (3, 5) and a plain food at (3, 4), the
  // result is (3, 6), (3, 5), (3, 7).
  std::vector<Int2> cells;
  for (const Int2 c : chosen)
    for (std::int32_t v = c.y - 1; v >= 0 && StacksAbove(board, c.x, v); --v) cells.push_back({c.x, v});
  cells.insert(cells.end(), chosen.begin(), chosen.end());
  return cells;
}

}  // namespace Vavovi::Game
