#pragma once
// Takes pieces off the stick and throws each at a board cell chosen for
// the food type of its stick slot (beside bosses, obstacles and locks
// first; with `attackTarget` beside targets, else anywhere). A slot past
// the stick's end sends the projectile alone from the stick anchor. The
// stick's actions of the step are kept.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/board/board_fwd.h"
#include "game/board/board_views.h"
#include "game/skills/skill.h"

namespace Vavovi::Game {

using PiecePtr = std::shared_ptr<DudodPiece>;

class ASkill_StickFoodAttack : public DudodSkill {
public:
  explicit ASkill_StickFoodAttack(bool attackTarget) : _attackTarget(attackTarget) {}
  bool AttackTarget() const { return _attackTarget; }
  std::int32_t Count() const { return _count; }
  bool RequireUndoStickAction() const override { return false; }

protected:
  Model::SkillStatusCode OnCheckSkill(DudodBoard& board) override;
  void OnShowSkillAiming(DudodBoard& board) override;
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;

private:
  bool ValueNotValid() const { return SkillValue < 1 || SkillPower < 1; }
  std::vector<Int2> FindPositions(DudodBoard& board, std::int32_t count);
  void PieceAttackDelayed(DudodBoard& board, const PiecePtr& piece, std::int32_t u, std::int32_t v, float delay);
  void PieceAttack(DudodBoard& board, const PiecePtr& piece, std::int32_t u, std::int32_t v);
  void Land(DudodBoard& board, const PiecePtr& piece, const std::shared_ptr<IFlyingEffect>& effect, std::int32_t u,
            std::int32_t v);

  bool _attackTarget;
  std::int32_t _count = 0;
};

}  // namespace Vavovi::Game
