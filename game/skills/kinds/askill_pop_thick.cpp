/*
 * Ranks cells by stack count for the base class and, in blast mode, queues a dish for each popped
 * piece.
 */
#include "game/skills/kinds/askill_pop_thick.h"

#include <algorithm>

#include "framework/foundation/random_helper.h"
#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"

namespace Vavovi::Game {

std::vector<Int2> ASkill_PopThick::FindPositions(DudodBoard& board) {
  std::vector<Int2> cells = board.LayerMain().FindPositions(
      [&board](Int2 c) { return !board.GetIsInvincible(c.x, c.y) && !board.GetIsSleeping(c.x, c.y); });
  // Must come before the stable sort, because it settles the ties: counts 3, 1, 3 give the two 3s
  // in random order, then the 1.
  Vessa::Helpers::RandomHelper::Shuffle(cells, Random);
  // Equal counts keep their shuffled order.
  std::stable_sort(cells.begin(), cells.end(), [&board](Int2 a, Int2 b) {
    return board.GetTotalStackCount(a.x, a.y) > board.GetTotalStackCount(b.x, b.y);
  });
  return cells;
}

void ASkill_PopThick::OnPopped(DudodBoard& board, DudodPiece& piece, Int2 pos) {
  BaseASkill_PopPosition::OnPopped(board, piece, pos);
  if (_blast) board.QueueDish(piece.TypeId(), pos.x, pos.y, Infos::DishTypes::Cross, BlastOptions::None, 1);
}

}  // namespace Vavovi::Game
