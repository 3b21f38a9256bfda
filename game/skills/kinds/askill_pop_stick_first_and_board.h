#pragma once
// Pops every stick piece of the type of the stick's first piece, then sends
// projectiles at board pieces of that type (beside targets first); with
// `blast` each landing also makes a cross dish of the type it found there.
// The stick's actions of the step are kept.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/board/board_fwd.h"
#include "game/board/board_views.h"
#include "game/skills/skill.h"

namespace Vavovi::Game {

using PiecePtr = std::shared_ptr<DudodPiece>;

class ASkill_PopStickFirstAndBoard : public DudodSkill {
public:
  explicit ASkill_PopStickFirstAndBoard(bool blast) : _blast(blast) {}
  bool Blast() const { return _blast; }
  // Flights of the current cast still in the air.
  std::int32_t Count() const { return _count; }
  bool RequireUndoStickAction() const override { return false; }

protected:
  Model::SkillStatusCode OnCheckSkill(DudodBoard& board) override;
  void OnShowSkillAiming(DudodBoard& board) override;
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;

private:
  // The board pieces of the stick's first type (a random level type when
  // the stick is empty or starts with a rainbow); draws from Random.
  std::vector<PiecePtr> FindPieces(DudodBoard& board);
  void PopPieceDelayed(DudodBoard& board, const PiecePtr& piece, float delay);
  void PopPiece(DudodBoard& board, const PiecePtr& piece);
  void Land(DudodBoard& board, const PiecePtr& piece, const std::shared_ptr<IFlyingEffect>& effect);

  bool _blast;
  std::int32_t _count = 0;
};

}  // namespace Vavovi::Game
