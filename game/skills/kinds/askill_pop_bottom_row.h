#pragma once
// Pops the lowest pieces of random columns, and what is stacked straight
// above them, the cells above first. The stick is not undone before it aims
// or casts.
#include <functional>

#include "game/skills/kinds/base_askill_pop_position.h"

namespace Vavovi::Game {

class ASkill_PopBottomRow final : public BaseASkill_PopPosition {
public:
  using Condition = std::function<bool(const DudodPiece&)>;

  Model::SkillStatusCode NotFoundStatusCode() const override { return Model::SkillStatusCode::NoButtomRow; }
  bool MultipleSiblingPop() const override { return true; }
  bool RequireUndoStickAction() const override { return false; }
  std::vector<Int2> FindPositions(DudodBoard& board) override;

  // The row of column u to hit, scanning up from the bottom, or -1. A null
  // condition accepts every piece.
  static std::int32_t FindV(const DudodBoard& board, std::int32_t u, const Condition& condition);
  // One cell per column that has a row to hit, shuffled with the skill's generator.
  std::vector<Int2> FindBottomPosition(const DudodBoard& board, const Condition& condition);

protected:
  std::int32_t GetPieceCountMax() const override { return 64; }
};

}  // namespace Vavovi::Game
