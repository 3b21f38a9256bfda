/*
 * Supplies the rainbow-specific parts of a placer skill, from the cells to the placer that fills
 * them. Cells come from pieces that may give way to an energy piece, with no separate filter for
 * obstacles.
 */
#include "game/skills/kinds/askill_make_rainbow.h"

#include "game/board/dudod_board.h"
#include "game/pieces/actions/energy_placers.h"
#include "game/pieces/actions/action_request.h"
#include "game/pieces/finder_extensions.h"
#include "game/rules/game_config_info.h"

namespace Vavovi::Game {

std::vector<Int2> ASkill_MakeRainbow::OnFindPositions(DudodBoard& board) {
  std::vector<Int2> cells;
  // The two row filters meet without a gap: row 3 falls in the first, row 4 in the second.
  for (const PiecePtr& p : PieceFinderExtensions::FindPiecesToReplaceEnergy(
           board, Random, SkillValue, Model::AreaModes::All, [](const DudodPiece& q) { return q.V() <= 3; },
           [](const DudodPiece& q) { return q.V() >= 4; }, std::nullopt))
    cells.push_back({p->U(), p->V()});
  return cells;
}

std::string ASkill_MakeRainbow::PieceKey() const {
  const auto config = Infos::GameConfigInfo::Default();
  return config ? config->RainbowPiece : std::string();
}

void ASkill_MakeRainbow::FillRequest(PieceActions::PieceActionRequest& request) const {
  const auto config = Infos::GameConfigInfo::Default();
  request.Intent = Model::MakeIntent::Skill;
  // A missing configuration is treated like a switched-off setting, so the piece is not put to
  // sleep.
  request.WrapType = config && config->EnergyPieceSleepOneStep ? Infos::PieceWrapType::SleepOneStep
                                                               : Infos::PieceWrapType::None;
}

std::shared_ptr<PieceActions::PieceAction> ASkill_MakeRainbow::MakePlacer(
    DudodBoard& board, std::shared_ptr<PieceActions::PieceActionRequest> request) const {
  return std::make_shared<PieceActions::RainbowPlacer>(&board, std::move(request));
}

}  // namespace Vavovi::Game
