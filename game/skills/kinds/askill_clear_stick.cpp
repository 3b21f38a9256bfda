/*
 * Check guards both the check and the cast, which clears from the stick's bottom and finishes
 * after a delay of 0.5. Aiming shows a preview on the stick and hiding removes it, each after the
 * base class has done its part.
 */
#include "game/skills/kinds/askill_clear_stick.h"

#include "game/board/dudod_board.h"
#include "game/board/dudod_stick.h"
#include "game/board/zozad_entries.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

namespace {
SkillStatusCode Check(const DudodBoard& board, std::int32_t value) {
  if (value < 1) return SkillStatusCode::ValueNotValid;
  const std::shared_ptr<DudodStick> stick = board.StickMain();
  // A missing stick and an empty one give the same code.
  return stick && stick->PieceCount() > 0 ? SkillStatusCode::Success : SkillStatusCode::StickIsEmpty;
}
}  // namespace

SkillStatusCode ASkill_ClearStick::OnCheckSkill(DudodBoard& board) { return Check(board, SkillValue); }

void ASkill_ClearStick::OnShowSkillAiming(DudodBoard& board) {
  DudodSkill::OnShowSkillAiming(board);
  if (const std::shared_ptr<DudodStick> stick = board.StickMain()) stick->ShowClearStickPreview(SkillValue);
}

void ASkill_ClearStick::OnHideSkillAiming(DudodBoard& board) {
  DudodSkill::OnHideSkillAiming(board);
  if (const std::shared_ptr<DudodStick> stick = board.StickMain()) stick->HideClearStickPreview();
}

SkillStatusCode ASkill_ClearStick::OnDoSkill(DudodBoard& board) {
  const SkillStatusCode code = Check(board, SkillValue);
  if (code != SkillStatusCode::Success) return code;
  // Success from Check means a stick with at least one piece, so StickMain() is used without
  // another test.
  board.StickMain()->ClearStickFromBottom(SkillValue, true);
  DelayFinishSkill(board, 0.5f);
  BoardZozad::PlaySound(std::string("Sound_Seedling"));
  return SkillStatusCode::Success;
}

}  // namespace Vavovi::Game
