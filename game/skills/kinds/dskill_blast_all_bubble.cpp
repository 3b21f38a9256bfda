/*
 * Finds the dishes of the skill's area, sends an effect after each one and queues a bubble blast
 * when it arrives. The check and the cast select with the same predicate and area, so they look
 * for the same dishes. The callbacks share ownership of their dishes, which keeps each one
 * readable until its effect lands.
 */
#include "game/skills/kinds/dskill_blast_all_bubble.h"

#include "framework/foundation/random_helper.h"
#include "game/pieces/actions/action_factories.h"
#include "game/skills/kinds/defender_kinds_support.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

namespace {
bool IsDish(const DudodPiece& p) { return p.IsCompondDish(); }
}  // namespace

SkillStatusCode DSkill_BlastAllBubble::OnCheckSkill(DudodBoard& board) {
  // SkillValue only decides whether the cast is allowed: 1 and 5 hit the same dishes.
  if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
  return board.FindMainPieces(&IsDish, AreaMode()).empty() ? SkillStatusCode::NoDish : SkillStatusCode::Success;
}

SkillStatusCode DSkill_BlastAllBubble::OnDoSkill(DudodBoard& board) {
  if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
  std::vector<PiecePtr> dishes;
  for (DudodPiece* p : board.FindMainPieces(&IsDish, AreaMode()))
    if (PiecePtr shared = board.LayerMain().GetPieceShared(p->U(), p->V())) dishes.push_back(std::move(shared));
  // As every dish collected is used, the shuffle changes only the order in which the effects are
  // launched.
  Vessa::Helpers::RandomHelper::Shuffle(dishes, Random);
  // Tested on the collected list, since a dish without a shared pointer was left out above. The
  // cast can therefore end in NoDish even after the check found dishes.
  if (dishes.empty()) return SkillStatusCode::NoDish;
  for (const PiecePtr& dish : dishes) {
    const std::int32_t u = dish->U();
    const std::int32_t v = dish->V();
    auto effect = DefenderKinds::CreateEffect(board, *this);
    DefenderKinds::FlyEffectToPiece(
        board, effect, dish, DefenderKinds::kProjectileFlight, CurvePower(),
        DefenderKinds::Guard<DSkill_BlastAllBubble>(
            *this, board, [effect, dish, u, v](DSkill_BlastAllBubble&, DudodBoard& b) {
              DefenderKinds::DestroyEffect(effect);
              // Read at arrival, as the cell was taken at the cast: the board
              // refuses a cell that now holds neither a food nor a dish.
              b.QueueDish(dish->TypeId(), u, v, dish->CompondDishType(), BlastOptions::Skill_FullBubble, 1);
            }));
  }
  DelayFinishSkill(board, DefenderKinds::kFinishDelay);
  PlacerExtensions::CreatePlacerTimer(board, FocusPosition(), Side, DefenderKinds::kPlacerTimer, nullptr);
  return SkillStatusCode::Success;
}

}  // namespace Vavovi::Game
