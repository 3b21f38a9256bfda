#pragma once
// Sets off every energy piece and every floating piece of the board, one
// projectile each; each landing scores one simple pop at its cell.
#include <cstdint>
#include <memory>

#include "game/skills/skill.h"

namespace Vavovi::Game {

class ASkill_BlastAll final : public DudodSkill {
public:
  void Blast(DudodBoard& board, const std::shared_ptr<DudodPiece>& piece);
  std::int32_t Flying() const { return _count; }

protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;

private:
  std::int32_t _count = 0;
};

}  // namespace Vavovi::Game
