/*
 * Ranks the cells that are not invincible by stack count, cuts the ranking to a bounded count and
 * hands what is left to a single lock placer kept in placer_. The cast ends by the delayed finish,
 * without looking at whether that placer is done.
 */
#include "game/skills/kinds/dskill_create_lock_thick.h"

#include "game/pieces/actions/action.h"
#include <algorithm>

namespace Vavovi::Game {

using Model::SkillStatusCode;

SkillStatusCode DSkill_CreateLockThick::OnDoSkill(DudodBoard& board) {
  if (SkillValue < 1 || SkillPower < 1) return SkillStatusCode::ValueNotValid;
  const DudodBoard* b = &board;
  std::vector<Int2> cells =
      board.FindPositions([b](Int2 c) { return !b->GetIsInvincible(c.x, c.y); }, Model::AreaModes::All);
  // The sort is stable, so equal counts keep the search order: cells a, b, c with counts 2, 5, 2
  // come out as b, a, c.
  std::stable_sort(cells.begin(), cells.end(), [b](Int2 l, Int2 r) {
    return b->GetTotalStackCount(l.x, l.y) > b->GetTotalStackCount(r.x, r.y);
  });
  const std::int32_t count = DefenderKinds::BoundedCount(SkillValue, "DSkill_CreateLockThick");
  if (cells.size() > static_cast<std::size_t>(count)) cells.resize(static_cast<std::size_t>(count));
  auto request = DefenderKinds::LockRequest(*this);
  request->AreaMode = _areaMode.value_or(AreaMode());
  request->OpenAreaMode = SkillAreaMode;
  request->Count = count;
  placer_ = DefenderKinds::AddLockPlacer(board, request, std::move(cells), false);
  DelayFinishSkill(board, DefenderKinds::kFinishDelay);
  return SkillStatusCode::Success;
}

}  // namespace Vavovi::Game
