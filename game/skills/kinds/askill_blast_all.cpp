/*
 * Collects the main pieces that are energy pieces or floating, sets _count to their number and
 * sends a projectile to each. On landing, a piece still on the board is queued as a rainbow or a
 * dish and scored. The landing that brings _count to zero finishes the skill.
 */
#include "game/skills/kinds/askill_blast_all.h"

#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/skills/kinds/dish_kinds_support.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

SkillStatusCode ASkill_BlastAll::OnDoSkill(DudodBoard& board) {
  std::vector<std::shared_ptr<DudodPiece>> pieces;
  for (DudodPiece* p : board.FindMainPieces(
           [](const DudodPiece& piece) { return piece.IsEnergyPiece() || piece.IsFloating(); },
           Model::AreaModes::All))
    pieces.push_back(p->shared_from_this());
  // Set before the first launch, so an early landing cannot finish the cast while others remain.
  _count = static_cast<std::int32_t>(pieces.size());
  if (pieces.empty()) return SkillStatusCode::NoDish;
  for (const auto& piece : pieces) Blast(board, piece);
  return SkillStatusCode::Success;
}

void ASkill_BlastAll::Blast(DudodBoard& board, const std::shared_ptr<DudodPiece>& piece) {
  auto effect = DishKinds::CreateEffect(board, *this);
  board.BoardView()->CurveMoveToPiece(
      effect, piece, DishKinds::kFlightDuration,
      DishKinds::Guard<ASkill_BlastAll>(*this, board, [effect, piece](ASkill_BlastAll& self, DudodBoard& b) {
        DishKinds::DestroyEffect(effect);
        // A piece taken off the board meanwhile scores nowhere.
        if (piece->IsInBoard()) {
          // Read before queueing, so the score goes to the cell the piece held at landing.
          const std::int32_t u = piece->U(), v = piece->V();
          if (piece->IsRainbow()) b.QueueRainbow(piece, std::nullopt, BlastOptions::Skill);
          else b.QueueDish(piece->TypeId(), u, v, piece->CompondDishType(), BlastOptions::Skill, 1);
          b.HandleSimplePopScore(1, u, v);
        }
        if (--self._count < 1) self.FinishSkill();
      }),
      CurvePower());
}

}  // namespace Vavovi::Game
