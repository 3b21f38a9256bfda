/*
 * Passes the shared finder four cell tests in order of preference, limited to SkillValue; sleep
 * matters only for bosses and invincibility only for foods, so obstacles and locks are taken on
 * their own test.
 */
#include "game/skills/kinds/askill_pop_food.h"

#include "game/pieces/finder_extensions.h"

namespace Vavovi::Game {

std::vector<Int2> ASkill_PopFood::FindPositions(DudodBoard& board) {
  const DudodBoard& b = board;
  return PieceFinderExtensions::FindPositions(
      b, SkillValue, Random, AreaMode(), [&b](Int2 p) { return b.GetIsBoss(p.x, p.y) && !b.GetIsSleeping(p.x, p.y); },
      [&b](Int2 p) { return b.GetIsObstacle(p.x, p.y); }, [&b](Int2 p) { return b.GetIsLockedPoppable(p.x, p.y); },
      [&b](Int2 p) { return b.GetIsFood(p.x, p.y) && !b.GetIsInvincible(p.x, p.y); });
}

}  // namespace Vavovi::Game
