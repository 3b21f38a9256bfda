/*
 * Passes four ordered cell tests to the shared finder over the whole board; the number wanted is
 * GetPieceCountMax, not SkillValue directly, and Main-layer foods are the last resort.
 */
#include "game/skills/kinds/askill_pop_obstacle.h"

#include "game/pieces/finder_extensions.h"

namespace Vavovi::Game {

std::vector<Int2> ASkill_PopObstacle::FindPositions(DudodBoard& board) {
  const DudodBoard& b = board;
  return PieceFinderExtensions::FindPositions(
      b, GetPieceCountMax(), Random, Model::AreaModes::All, [&b](Int2 p) { return b.GetIsObstacle(p.x, p.y); },
      [&b](Int2 p) { return b.GetIsLandscape(p.x, p.y); }, [&b](Int2 p) { return b.GetIsLockedPoppable(p.x, p.y); },
      [&b](Int2 p) { return b.LayerMain().GetIsFood(p.x, p.y, false); });
}

}  // namespace Vavovi::Game
