/*
 * Gathers the compound dishes of the main layer and sends the chosen ones to the skill focus,
 * either all of them or as many as the piece count allows.
 */
#include "game/skills/kinds/dskill_remove_dish.h"

#include "game/skills/kinds/defender_kinds_support.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

SkillStatusCode DSkill_RemoveDish::OnDoSkill(DudodBoard& board) {
  if (!_all && SkillValue < 1) return SkillStatusCode::ValueNotValid;
  auto dishes = DefenderKinds::MainPieces(board, [](const DudodPiece& p) { return p.IsCompondDish(); });
  const auto found = static_cast<std::int32_t>(dishes.size());
  const std::int32_t n = _all ? found : GetPieceCountMax(found);
  if (n < 1) return SkillStatusCode::NoDish;
  // There is no shuffle, so the first dishes in the order of MainPieces are taken; with _all set,
  // n equals found and nothing is cut.
  dishes.resize(static_cast<std::size_t>(n));
  DefenderKinds::RemoveToFocus(board, *this, dishes);
  DelayFinishSkill(board, DefenderKinds::kFinishDelay);
  return SkillStatusCode::Success;
}

}  // namespace Vavovi::Game
