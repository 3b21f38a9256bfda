/*
 * Collects the cross dishes before queuing, then gives each its own placer aimed at the cell the
 * dish holds at the time of the cast. If there are none the cast reports NoDish, with no placer
 * queued and no finish scheduled.
 */
#include "game/skills/kinds/dskill_down_grade_dish.h"

#include "game/pieces/actions/action_factories.h"
#include "game/skills/kinds/defender_kinds_support.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

SkillStatusCode DSkill_DownGradeDish::OnDoSkill(DudodBoard& board) {
  const auto crosses = DefenderKinds::MainPieces(
      board, [](const DudodPiece& p) { return p.CompondDishType() == Infos::DishTypes::Cross; });
  if (crosses.empty()) return SkillStatusCode::NoDish;
  for (const PiecePtr& dish : crosses)
    PlacerExtensions::CreatePlacerDishDownGrade(board, FocusPosition(), Side, Model::AreaModes::All, SkillAreaMode,
                                                dish->U(), dish->V());
  DelayFinishSkill(board, DefenderKinds::kFinishDelay);
  return SkillStatusCode::Success;
}

}  // namespace Vavovi::Game
