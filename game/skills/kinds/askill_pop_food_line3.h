#pragma once
// Pops lines of three foods around randomly picked foods: horizontal,
// vertical, or a random choice per food. Lines of neighbouring foods may
// list a piece twice; it then gets two flights.
#include <cstdint>

#include "game/skills/kinds/base_askill_pop_found.h"

namespace Vavovi::Game {

enum class LineDirectionTypes : std::int32_t { Random = 0, Horizontal = 1, Vertical = 2 };

class ASkill_PopFoodLine3 final : public BaseASkill_PopPiece {
public:
  explicit ASkill_PopFoodLine3(LineDirectionTypes dirType) : _dirType(dirType) {}
  LineDirectionTypes DirType() const { return _dirType; }

  Model::SkillStatusCode NotFoundStatusCode() const override { return Model::SkillStatusCode::NoFood; }
  std::vector<PiecePtr> FindPositions(DudodBoard& board) override;

protected:
  std::int32_t GetPieceCountMax() const override;

private:
  LineDirectionTypes _dirType;
};

}  // namespace Vavovi::Game
