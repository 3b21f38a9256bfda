#pragma once
// Pops the thickest stacks first: every cell that is not invincible and
// holds no sleeping piece, shuffled, then sorted stably by stack count,
// thickest first. With _blast every popped piece also becomes a cross dish.
#include "game/skills/kinds/base_askill_pop_position.h"

namespace Vavovi::Game {

class ASkill_PopThick final : public BaseASkill_PopPosition {
public:
  explicit ASkill_PopThick(bool blast) : _blast(blast) {}
  bool Blast() const { return _blast; }

  Model::SkillStatusCode NotFoundStatusCode() const override { return Model::SkillStatusCode::NoFood; }
  bool MultipleSiblingPop() const override { return true; }
  std::vector<Int2> FindPositions(DudodBoard& board) override;

protected:
  void OnPopped(DudodBoard& board, DudodPiece& piece, Int2 pos) override;

private:
  bool _blast;
};

}  // namespace Vavovi::Game
