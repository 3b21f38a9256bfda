/*
 * Sorts each column so that energy pieces gather at the low v end, by one swap per energy piece.
 * Rows are walked upward in v, and each swap changes what later rows find: A, B, E1, E2 becomes
 * E1, E2, A, B. The flights share _count, and the last landing ends the skill.
 */
#include "game/skills/kinds/askill_dish_to_top.h"

#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/skills/kinds/dish_kinds_support.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

namespace {
constexpr float kMoveDownDuration = 0.6f;
}

SkillStatusCode ASkill_DishToTop::OnDoSkill(DudodBoard& board) {
  BoardLayer& main = board.LayerMain();
  std::int32_t moved = 0;
  _count = 0;
  for (std::int32_t u = 0; u < main.SizeU(); ++u) {
    for (std::int32_t v = 0; v < main.SizeV(); ++v) {
      PiecePtr energy = main.GetPieceShared(u, v);
      if (!energy || !energy->IsEnergyPiece()) continue;
      // Cells whose energy piece is still flying up are empty and passed over.
      std::int32_t l = 0;
      PiecePtr above;
      // Stops at the first non-energy piece from row 0. The reset matters when none is found: a
      // leftover energy piece in above would otherwise pass the null test below and be swapped.
      for (; l < v; ++l) {
        above = main.GetPieceShared(u, l);
        if (above && !above->IsEnergyPiece()) break;
        above.reset();
      }
      if (!above) continue;
      energy->Pickup(board);
      above->Pickup(board);
      main.SetPiece(u, v, above, true, Engine::Ease::OutQuad, kMoveDownDuration, 0, false, nullptr);
      // Kept apart from _count, which landings lower, so the result reflects the swaps made.
      ++moved;
      ++_count;
      ToPosition(board, energy, u, l);
    }
  }
  return moved == 0 ? SkillStatusCode::NoDish : SkillStatusCode::Success;
}

void ASkill_DishToTop::ToPosition(DudodBoard& board, const std::shared_ptr<DudodPiece>& piece, std::int32_t u,
                                  std::int32_t v) {
  DishKinds::FlyPieceToCell(board, piece, u, v, CurvePower(),
                            DishKinds::Guard<ASkill_DishToTop>(*this, board,
                                                               [piece, u, v](ASkill_DishToTop& self, DudodBoard& b) {
                                                                 DishKinds::SetFlownPiece(b, piece, u, v);
                                                                 if (--self._count < 1) self.FinishSkill();
                                                               }));
}

}  // namespace Vavovi::Game
