/*
 * The check, the aiming marks and the cast each run the same cell search afresh, so each one works
 * on the board as it stands at that moment. The cast gives all the cells found to one placer and
 * keeps it in _placer. From then on the casting updates poll that placer, and its end is what
 * finishes the skill.
 */
#include "game/skills/kinds/dskill_create_robot_red.h"

#include <string_view>

#include "game/pieces/actions/energy_placers.h"
#include "game/pieces/finder_extensions.h"
#include "game/rules/game_config_info.h"
#include "game/skills/kinds/defender_kinds_support.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

// The three filters exclude one another, so no cell can match twice: a cell beside both a boss and
// a target passes only the first, and one beside neither passes only the third.
std::vector<Int2> DSkill_CreateRobotRed::FindPositions(DudodBoard& board) {
  const DudodBoard* b = &board;
  auto placeable = [b](Int2 c) { return b->GetCanPlaceAttackerPiece(c.x, c.y, false, false); };
  return PieceFinderExtensions::FindPositions(
      board, SkillValue, Random, Model::AreaModes::All,
      [b, placeable](Int2 c) { return b->GetIsBesideBoss(c.x, c.y) && placeable(c); },
      [b, placeable](Int2 c) { return !b->GetIsBesideBoss(c.x, c.y) && b->GetIsBesideTarget(c.x, c.y) && placeable(c); },
      [b, placeable](Int2 c) {
        return !b->GetIsBesideBoss(c.x, c.y) && !b->GetIsBesideTarget(c.x, c.y) && placeable(c);
      });
}

SkillStatusCode DSkill_CreateRobotRed::OnCheckSkill(DudodBoard& board) {
  if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
  return FindPositions(board).empty() ? SkillStatusCode::PlaceNotFound : SkillStatusCode::Success;
}

void DSkill_CreateRobotRed::OnShowSkillAiming(DudodBoard& board) {
  if (SkillValue < 1) return;
  const auto config = Infos::GameConfigInfo::Default();
  // Read in place (the configuration is held for the loop), not copied.
  const std::string_view key = config ? std::string_view(config->RobotPieceRed) : std::string_view();
  for (Int2 c : FindPositions(board)) DefenderKinds::MarkPieceShape(*this, c.x, c.y, key);
}

SkillStatusCode DSkill_CreateRobotRed::OnDoSkill(DudodBoard& board) {
  if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
  std::vector<Int2> cells = FindPositions(board);
  // The cells were searched again just now, so this can come out empty even when the earlier check
  // succeeded.
  if (cells.empty()) return SkillStatusCode::PlaceNotFound;
  auto request = std::make_shared<PieceActions::PieceActionRequest>();
  request->OriginPosition = FocusPosition();
  request->Side = Side;
  request->Power = SkillPower;
  request->WrapType = Infos::PieceWrapType::SleepOneStep;
  auto placer = std::make_shared<PieceActions::RobotRedPlacer>(&board, request);
  placer->MultipleRequest = std::make_shared<PieceActions::MultiplePieceActionRequest>();
  placer->MultipleRequest->Positions = std::move(cells);
  // No delayed finish is scheduled here. Without this pointer OnUpdateSkillCasting would have
  // nothing to poll and would not end the cast.
  _placer = placer;
  board.AddPlacer(placer, true);
  return SkillStatusCode::Success;
}

void DSkill_CreateRobotRed::OnUpdateSkillCasting(DudodBoard&) {
  if (_placer && _placer->IsFinished()) {
    // Cleared along with the finish, so a later update finds no placer and cannot call FinishSkill
    // a second time.
    _placer.reset();
    FinishSkill();
  }
}

}  // namespace Vavovi::Game
