/*
 * Supplies the donut-specific parts of a placer skill: the cells to replace, the piece key, the
 * request settings and the placer itself. Key and wrap type are read from the game configuration
 * on each call.
 */
#include "game/skills/kinds/askill_make_donut.h"

#include "game/board/dudod_board.h"
#include "game/pieces/actions/energy_placers.h"
#include "game/pieces/actions/action_request.h"
#include "game/pieces/finder_extensions.h"
#include "game/rules/game_config_info.h"

namespace Vavovi::Game {

std::vector<Int2> ASkill_MakeDonut::OnFindPositions(DudodBoard& board) {
  std::vector<Int2> cells;
  // An obstacle also matches one of the row filters, so the obstacle filter must stay first to
  // give it priority. Rows 0 to 3 and 4 upward do not overlap.
  for (const PiecePtr& p : PieceFinderExtensions::FindPiecesToReplaceEnergy(
           board, Random, SkillValue, Model::AreaModes::All, [](const DudodPiece& q) { return q.IsObstacle(); },
           [](const DudodPiece& q) { return q.V() <= 3; },
           [](const DudodPiece& q) { return q.V() >= 4; }, std::nullopt))
    cells.push_back({p->U(), p->V()});
  return cells;
}

std::string ASkill_MakeDonut::PieceKey() const {
  const auto config = Infos::GameConfigInfo::Default();
  // Without a configuration the key is an empty string.
  return config ? config->DonutPiece : std::string();
}

void ASkill_MakeDonut::FillRequest(PieceActions::PieceActionRequest& request) const {
  const auto config = Infos::GameConfigInfo::Default();
  request.WrapType = config && config->EnergyPieceSleepOneStep ? Infos::PieceWrapType::SleepOneStep
                                                               : Infos::PieceWrapType::None;
}

std::shared_ptr<PieceActions::PieceAction> ASkill_MakeDonut::MakePlacer(
    DudodBoard& board, std::shared_ptr<PieceActions::PieceActionRequest> request) const {
  return std::make_shared<PieceActions::DonutPlacer>(&board, std::move(request));
}

}  // namespace Vavovi::Game
