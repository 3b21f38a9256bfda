/*
 * Runs the common course of the skills that turn cells into new pieces. Subclasses supply the
 * cells, the request details and the placer; the cast joins them and hands the placer to the
 * board. The work then goes on over later frames, and the casting update polls the placer until it
 * can end the skill.
 */
#include "game/skills/kinds/maker_placer_skill.h"

#include "game/board/dudod_board.h"
#include "game/pieces/actions/action.h"
#include "game/pieces/actions/action_request.h"
#include "game/skills/kinds/support_kind_host.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

SkillStatusCode MakerPlacerSkill::OnCheckSkill(DudodBoard& board) {
  if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
  return FindPositions(board).empty() ? SkillStatusCode::PlaceNotFound : SkillStatusCode::Success;
}

void MakerPlacerSkill::OnShowSkillAiming(DudodBoard& board) {
  if (SkillValue < 1 && !AimsWithValueBelowOne()) return;
  ISupportKindHost* host = SupportKindHostOf(board);
  if (!host) return;
  const std::string key = PieceKey();
  for (Int2 cell : FindPositions(board)) host->ShowSkillAimingShape(cell.x, cell.y, key, true, 0.5f, -0.5f);
}

SkillStatusCode MakerPlacerSkill::OnDoSkill(DudodBoard& board) {
  if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
  std::vector<Int2> cells = FindPositions(board);
  if (cells.empty()) return SkillStatusCode::PlaceNotFound;
  auto request = std::make_shared<PieceActions::PieceActionRequest>();
  request->OriginPosition = OriginPositionTypes::SkillFocus;
  request->Side = Side;
  FillRequest(*request);
  _placer = MakePlacer(board, request);
  _placer->MultipleRequest = std::make_shared<PieceActions::MultiplePieceActionRequest>();
  // The cells must be set before AddPlacer, since the placer may already be started when the cast
  // returns.
  _placer->MultipleRequest->Positions = std::move(cells);
  board.AddPlacer(_placer, true);
  return SkillStatusCode::Success;
}

void MakerPlacerSkill::OnUpdateSkillCasting(DudodBoard&) {
  if (_placer && _placer->IsFinished()) {
    // Dropped before FinishSkill, so a further update finds no placer and cannot finish the cast
    // twice.
    _placer.reset();
    FinishSkill();
  }
}

}  // namespace Vavovi::Game
