/*
 * Picks large, non-energy foods and sends an effect flying to each; the food shrinks only when its
 * effect arrives. The rest of the board hears of it one step later, through a queued action that
 * raises the controller event. The cast itself does not wait for the landings but ends by a fixed
 * delay.
 */
#include "game/skills/kinds/dskill_make_food_small.h"

#include "framework/foundation/action_queue.h"
#include "framework/foundation/random_helper.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/zozad_entries.h"
#include "game/pieces/actions/action_factories.h"
#include "game/pieces/finder_extensions.h"
#include "game/skills/kinds/support_kind_host.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

SkillStatusCode DSkill_MakeFoodSmall::OnDoSkill(DudodBoard& board) {
  if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
  auto plainBig = [](const DudodPiece& p) { return p.IsFood() && !p.IsEnergyPiece() && !p.IsSmall(); };
  std::vector<PiecePtr> pieces = PieceFinderExtensions::FindMainPieces(
      board, SkillValue, Random, Model::AreaModes::All,
      [&](const DudodPiece& p) { return plainBig(p) && board.GetIsInAttackArea(p.U(), p.V()); },
      [&](const DudodPiece& p) { return plainBig(p) && board.GetIsInDefendArea(p.U(), p.V()); });
  // The search lists the attack area before the defend area, and this mixes the two groups. If n
  // is below the size of the list, a food of the defend area may therefore be taken ahead of one
  // of the attack area.
  Vessa::Helpers::RandomHelper::Shuffle(pieces, Random);
  const std::int32_t n = GetPieceCountMax(static_cast<std::int32_t>(pieces.size()));
  if (n < 1) return SkillStatusCode::NoFood;
  for (std::int32_t i = 0; i < n; ++i) {
    PiecePtr piece = pieces[static_cast<std::size_t>(i)];
    SupportKinds::FlyEffectToPiece(
        board, *this, piece, 1.0f, 0.75f, CurvePower(), SupportKinds::WhileBoardAlive(board, [piece](DudodBoard& b) {
          // A piece popped while the projectile flew stays as it went.
          if (!piece->IsInBoard()) return;
          piece->SetSmall(true);
          BoardZozad::PlaySound(std::string("Game_Garbage"));
          // The piece is recorded in the same queued action that raises the event, directly before
          // it. When several effects land close together, each event still goes out with its own
          // piece as LastPlacedPiece.
          Vessa::QueuedAction::Do(SupportKinds::WhileBoardAlive(b, [piece](DudodBoard& b2) {
            b2.LastPlacedPiece = piece;
            BoardZozad::DoControllerEvent(std::string("SmallPlaced"));
          }));
        }));
  }
  DelayFinishSkill(board, 0.7f);
  PlacerExtensions::CreatePlacerTimer(board, OriginPositionTypes::SkillFocus, Side, 0.8f, nullptr);
  return SkillStatusCode::Success;
}

}  // namespace Vavovi::Game
