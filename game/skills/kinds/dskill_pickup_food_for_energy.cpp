/*
 * Takes foods the defender's pets favour and has the host turn them into energy. The check, the
 * aiming marks and the cast share FindPieces, and each calls it anew, so the cast picks from the
 * board as it is then. All three stop early once the defender's energy is full.
 */
#include "game/skills/kinds/dskill_pickup_food_for_energy.h"

#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/pieces/finder_extensions.h"
#include "game/skills/kinds/support_kind_host.h"

namespace Vavovi::Game {

using Model::PlayerSides;
using Model::SkillStatusCode;

namespace {
// Without a host this answers false, so such a board is not reported as full; FindPieces then
// returns nothing.
bool AllFull(DudodBoard& board) {
  ISupportKindHost* host = SupportKindHostOf(board);
  return host && host->IsAllEnergyFullyMax(PlayerSides::DefenderSide);
}
}  // namespace

std::vector<PiecePtr> DSkill_PickupFoodForEnergy::FindPieces(DudodBoard& board) {
  ISupportKindHost* host = SupportKindHostOf(board);
  if (!host || host->IsAllEnergyFullyMax(PlayerSides::DefenderSide)) return {};
  auto liked = [host, this](const DudodPiece& p) {
    return p.IsFood() && !p.IsEnergyPiece() && host->ContainsFavorateFood(PlayerSides::DefenderSide, p.Info(), this);
  };
  // Unlocked foods come before locked ones. The two filters differ only in the lock test, so no
  // food can match both.
  return PieceFinderExtensions::FindMainPieces(
      board, SkillValue, Random, Model::AreaModes::All,
      [&](const DudodPiece& p) { return liked(p) && !board.GetIsLocked(p.U(), p.V()); },
      [&](const DudodPiece& p) { return liked(p) && board.GetIsLocked(p.U(), p.V()); });
}

SkillStatusCode DSkill_PickupFoodForEnergy::OnCheckSkill(DudodBoard& board) {
  if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
  if (AllFull(board)) return SkillStatusCode::AllPetEnergyMax;
  return FindPieces(board).empty() ? SkillStatusCode::NoFood : SkillStatusCode::Success;
}

void DSkill_PickupFoodForEnergy::OnShowSkillAiming(DudodBoard& board) {
  if (SkillValue < 1 || AllFull(board)) return;
  ISupportKindHost* host = SupportKindHostOf(board);
  // The host needs no test here: without one FindPieces returns an empty list and the loop body
  // does not run.
  for (const PiecePtr& piece : FindPieces(board)) host->ShowSkillAiming(piece->U(), piece->V(), true);
}

SkillStatusCode DSkill_PickupFoodForEnergy::OnDoSkill(DudodBoard& board) {
  if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
  if (AllFull(board)) {
    // This way out schedules no delayed finish, so the skill is finished on the spot; the same
    // holds when no food is found.
    FinishSkill();
    return SkillStatusCode::AllPetEnergyMax;
  }
  const std::vector<PiecePtr> pieces = FindPieces(board);
  const std::int32_t n = GetPieceCountMax(static_cast<std::int32_t>(pieces.size()));
  if (n <= 0) {
    FinishSkill();
    return SkillStatusCode::NoFood;
  }
  ISupportKindHost* host = SupportKindHostOf(board);
  for (std::int32_t i = 0; i < n; ++i) {
    const PiecePtr& piece = pieces[static_cast<std::size_t>(i)];
    piece->Pickup(board);
    // The host is given the piece while its view still exists; the view is destroyed only
    // afterwards.
    host->AniFillEnergyByFood(PlayerSides::DefenderSide, *piece, 1, true, this, 0.6f);
    if (piece->PieceView && piece->PieceView->IsAlive()) piece->PieceView->Destroy();
  }
  DelayFinishSkill(board, 0.7f);
  return SkillStatusCode::Success;
}

}  // namespace Vavovi::Game
