#pragma once
// In every column, each energy piece trades places with the highest
// non-energy piece above it: that piece moves down at once, the energy
// piece flies up. No random number is drawn.
#include <cstdint>
#include <memory>

#include "game/skills/skill.h"

namespace Vavovi::Game {

class ASkill_DishToTop final : public DudodSkill {
public:
  // Flies a picked-up piece to the Main cell and sets it there.
  void ToPosition(DudodBoard& board, const std::shared_ptr<DudodPiece>& piece, std::int32_t u, std::int32_t v);
  std::int32_t Flying() const { return _count; }

protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;

private:
  std::int32_t _count = 0;
};

}  // namespace Vavovi::Game
