/*
 * Supplies the parts of a placer skill that makes blue robots. It searches cells rather than
 * pieces, so each candidate must first pass the board's own placement test.
 */
#include "game/skills/kinds/askill_make_robot_blue.h"

#include "game/board/dudod_board.h"
#include "game/pieces/actions/energy_placers.h"
#include "game/pieces/actions/action_request.h"
#include "game/pieces/finder_extensions.h"
#include "game/rules/game_config_info.h"

namespace Vavovi::Game {

std::vector<Int2> ASkill_MakeRobotBlue::OnFindPositions(DudodBoard& board) {
  const DudodBoard& b = board;
  auto placeable = [&b](Int2 c) { return b.GetCanPlaceAttackerPiece(c.x, c.y, false, false); };
  return PieceFinderExtensions::FindPositions(
      board, SkillValue, Random, Model::AreaModes::All,
      [&](Int2 c) { return b.GetIsBesideBoss(c.x, c.y) && placeable(c); },
      [&](Int2 c) { return !b.GetIsBesideBoss(c.x, c.y) && b.GetIsBesideTarget(c.x, c.y) && placeable(c); },
      [&](Int2 c) { return !b.GetIsBesideBoss(c.x, c.y) && !b.GetIsBesideTarget(c.x, c.y) && placeable(c); });
}

std::string ASkill_MakeRobotBlue::PieceKey() const {
  const auto config = Infos::GameConfigInfo::Default();
  return config ? config->RobotPieceBlue : std::string();
}

void ASkill_MakeRobotBlue::FillRequest(PieceActions::PieceActionRequest& request) const {
  request.Power = SkillPower;
  // Set without asking the configuration, so a robot gets this wrap type on every cast.
  request.WrapType = Infos::PieceWrapType::SleepOneStep;
}

std::shared_ptr<PieceActions::PieceAction> ASkill_MakeRobotBlue::MakePlacer(
    DudodBoard& board, std::shared_ptr<PieceActions::PieceActionRequest> request) const {
  return std::make_shared<PieceActions::RobotBluePlacer>(&board, std::move(request));
}

}  // namespace Vavovi::Game
