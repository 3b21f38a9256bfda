/*
 * Supplies the bomb's share of a placer skill: where bombs may go, which piece key they use, how
 * the request is filled and which placer runs it. MakerPlacerSkill takes these through overrides.
 * The key and the sleep wrapping come from the game configuration.
 */
#include "game/skills/kinds/askill_create_bomb.h"

#include "game/board/dudod_board.h"
#include "game/pieces/actions/energy_placers.h"
#include "game/pieces/actions/action_request.h"
#include "game/pieces/finder_extensions.h"
#include "game/rules/game_config_info.h"

namespace Vavovi::Game {

// The layers overlap on purpose: a cell beside a boss and a target meets
// the first two.
std::vector<Int2> ASkill_CreateBomb::OnFindPositions(DudodBoard& board) {
  const DudodBoard& b = board;
  // The first two layers share this test; the third passes true as the third argument and skips
  // cells beside a target, though one beside a boss may still meet it.
  auto placeable = [&b](Int2 c) { return b.GetCanPlaceAttackerPiece(c.x, c.y, false, false); };
  return PieceFinderExtensions::FindPositions(
      board, SkillValue, Random, Model::AreaModes::All,
      [&](Int2 c) { return b.GetIsBesideBoss(c.x, c.y) && placeable(c); },
      [&](Int2 c) { return b.GetIsBesideTarget(c.x, c.y) && placeable(c); },
      [&](Int2 c) { return !b.GetIsBesideTarget(c.x, c.y) && b.GetCanPlaceAttackerPiece(c.x, c.y, true, false); });
}

std::string ASkill_CreateBomb::PieceKey() const {
  const auto config = Infos::GameConfigInfo::Default();
  return config ? config->BombPiece : std::string();
}

void ASkill_CreateBomb::FillRequest(PieceActions::PieceActionRequest& request) const {
  // A missing configuration leaves the wrap type at None, while the power is set either way.
  const auto config = Infos::GameConfigInfo::Default();
  request.Power = SkillPower;
  request.WrapType = config && config->BombPieceSleepOneStep ? Infos::PieceWrapType::SleepOneStep
                                                             : Infos::PieceWrapType::None;
}

std::shared_ptr<PieceActions::PieceAction> ASkill_CreateBomb::MakePlacer(
    DudodBoard& board, std::shared_ptr<PieceActions::PieceActionRequest> request) const {
  return std::make_shared<PieceActions::BombPlacer>(&board, std::move(request), _detonate);
}

}  // namespace Vavovi::Game
