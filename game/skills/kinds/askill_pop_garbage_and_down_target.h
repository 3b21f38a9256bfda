#pragma once
// Pops cells of the whole board, layered: free garbage inside the attack area,
// Down-layer targets inside it, Down-layer targets beside it.
#include "game/skills/kinds/base_askill_pop_position.h"

namespace Vavovi::Game {

class ASkill_PopGarbageAndDownTarget final : public BaseASkill_PopPosition {
public:
  std::vector<Int2> FindPositions(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
