/*
 * Searches with the area mode set to All and lets the tests themselves tie the pick to the attack
 * area; Down targets beside that area come last, after garbage and Down targets inside it.
 */
#include "game/skills/kinds/askill_pop_garbage_and_down_target.h"

#include "game/pieces/finder_extensions.h"

namespace Vavovi::Game {

std::vector<Int2> ASkill_PopGarbageAndDownTarget::FindPositions(DudodBoard& board) {
  const DudodBoard& b = board;
  return PieceFinderExtensions::FindPositions(
      b, SkillValue, Random, Model::AreaModes::All,
      [&b](Int2 p) { return b.LayerMain().GetIsGarbage(p.x, p.y, true) && b.GetIsInAttackArea(p.x, p.y); },
      [&b](Int2 p) { return b.GetIsTargetDown(p.x, p.y) && b.GetIsInAttackArea(p.x, p.y); },
      [&b](Int2 p) { return b.GetIsTargetDown(p.x, p.y) && b.GetIsBesideAttackArea(p.x, p.y); });
}

}  // namespace Vavovi::Game
