/*
 * Turns liked, unlocked foods on the board into energy for the pets of MySide. Checking, aiming
 * and casting share FindPieces, which draws from the skill's generator and needs the host that
 * SupportKindHostOf finds for the board. Casting caps that list, picks up the pieces one by one,
 * fills energy from them, destroys their views and schedules the end of the skill.
 */
#include "game/skills/kinds/askill_pickup_food_for_energy.h"

#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/pieces/finder_extensions.h"
#include "game/skills/kinds/support_kind_host.h"

namespace Vavovi::Game {

using Model::PlayerSides;
using Model::SkillStatusCode;

namespace {
// Without a host this is false; FindPieces then returns nothing, so OnCheckSkill reports NoFood
// and not AllPetEnergyMax.
bool AllFull(DudodBoard& board) {
  ISupportKindHost* host = SupportKindHostOf(board);
  return host && host->IsAllEnergyFullyMax(PlayerSides::MySide);
}
}  // namespace

std::vector<PiecePtr> ASkill_PickupFoodForEnergy::FindPieces(DudodBoard& board) {
  ISupportKindHost* host = SupportKindHostOf(board);
  if (!host || host->IsAllEnergyFullyMax(PlayerSides::MySide)) return {};
  auto liked = [host, &board, this](const DudodPiece& p) {
    return p.IsFood() && !board.GetIsLocked(p.U(), p.V()) &&
           host->ContainsFavorateFood(PlayerSides::MySide, p.Info(), this);
  };
  // Both layers share the liked test: ordinary foods come first, and foods that are energy pieces
  // themselves are the fallback.
  return PieceFinderExtensions::FindMainPieces(
      board, SkillValue, Random, Model::AreaModes::All,
      [&](const DudodPiece& p) { return !p.IsEnergyPiece() && liked(p); },
      [&](const DudodPiece& p) { return p.IsEnergyPiece() && liked(p); });
}

SkillStatusCode ASkill_PickupFoodForEnergy::OnCheckSkill(DudodBoard& board) {
  if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
  if (AllFull(board)) return SkillStatusCode::AllPetEnergyMax;
  return FindPieces(board).empty() ? SkillStatusCode::NoFood : SkillStatusCode::Success;
}

void ASkill_PickupFoodForEnergy::OnShowSkillAiming(DudodBoard& board) {
  if (SkillValue < 1 || AllFull(board)) return;
  ISupportKindHost* host = SupportKindHostOf(board);
  // FindPieces is empty without a host, so host is not null in the loop body.
  for (const PiecePtr& piece : FindPieces(board)) host->ShowSkillAiming(piece->U(), piece->V(), true);
}

SkillStatusCode ASkill_PickupFoodForEnergy::OnDoSkill(DudodBoard& board) {
  if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
  if (AllFull(board)) {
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
    if (piece->IsCompondDish()) {
      // Position and dish type are read before Pickup, so the queued dish does not depend on what
      // Pickup leaves in the piece.
      const std::int32_t u = piece->U(), v = piece->V();
      const Infos::DishTypes dishType = piece->CompondDishType();
      piece->Pickup(board);
      board.QueueDish(piece->TypeId(), u, v, dishType, BlastOptions::None, 1);
    } else {
      piece->Pickup(board);
    }
    host->AniFillEnergyByFood(PlayerSides::MySide, *piece, 1, true, this, 0.6f);
    if (piece->PieceView && piece->PieceView->IsAlive()) piece->PieceView->Destroy();
  }
  DelayFinishSkill(board, 0.7f);
  return SkillStatusCode::Success;
}

}  // namespace Vavovi::Game
