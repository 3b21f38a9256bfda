/*
 * Chooses Main pieces through five ordered tests and returns their cells. The fourth test depends
 * on the configured buff attack level, and the fifth accepts any food that is not invincible, so
 * the pick can still fill up when too few foods lie beside a tower or target.
 */
#include "game/skills/kinds/askill_pop_food_beside_target.h"

#include "game/pieces/finder_extensions.h"
#include "game/rules/game_config_info.h"

namespace Vavovi::Game {

std::vector<Int2> ASkill_PopFoodBesideTarget::FindPositions(DudodBoard& board) {
  const DudodBoard& b = board;
  const auto config = Infos::GameConfigInfo::Default();
  // Without a config the level counts as None, which selects the battle tower test just as Tower
  // does.
  const auto level = config ? config->BuffAttackLevel : Infos::BuffAutoAttackLevels::None;
  const bool besideTower = level == Infos::BuffAutoAttackLevels::None || level == Infos::BuffAutoAttackLevels::Tower;
  const auto pieces = PieceFinderExtensions::FindMainPieces(
      b, SkillValue, Random, AreaMode(), [&b](const DudodPiece& p) { return b.GetIsBoss(p.U(), p.V()); },
      [&b](const DudodPiece& p) { return b.GetIsObstacle(p.U(), p.V()); },
      [&b](const DudodPiece& p) { return b.GetIsLockedPoppable(p.U(), p.V()); },
      [&b, besideTower](const DudodPiece& p) {
        if (!p.IsFood() || b.GetIsInvincible(p.U(), p.V())) return false;
        return besideTower ? b.GetIsBesideBattleTower(p.U(), p.V()) : b.GetIsBesideTargetPoppable(p.U(), p.V());
      },
      [&b](const DudodPiece& p) { return p.IsFood() && !b.GetIsInvincible(p.U(), p.V()); });
  std::vector<Int2> cells;
  cells.reserve(pieces.size());
  for (const auto& p : pieces) cells.push_back({p->U(), p->V()});
  return cells;
}

}  // namespace Vavovi::Game
