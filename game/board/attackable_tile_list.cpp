/*
 * Gathers one side's attack-ready Main-layer pieces in one pass, then tests every entry again on
 * each query, so an outdated entry is passed over without being removed.
 */
#include "game/board/attackable_tile_list.h"

#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"

namespace Vavovi::Game {

namespace {

Infos::PieceSides PieceSideOf(Model::PlayerSides side) {
  return side == Model::PlayerSides::MySide ? Infos::PieceSides::Attacker : Infos::PieceSides::Defender;
}

}  // namespace

void DudodAttackablePieceList::CollectAttackablePieces() {
  // Cleared before the layer check, so a board without layers ends with an empty list, not the
  // previous one.
  pieces_.clear();
  if (!board_->HasLayers()) return;
  const Infos::PieceSides wanted = PieceSideOf(side_);
  const auto found = board_->FindMainPieces(
      [wanted](const DudodPiece& p) { return p.PieceSide == wanted && p.CanAttack(); }, Model::AreaModes::All);
  for (DudodPiece* p : found) pieces_.push_back(p->weak_from_this());
}

bool DudodAttackablePieceList::ContainsAttackablePiece() const {
  for (const auto& weak : pieces_)
    if (auto p = weak.lock(); p && p->CanAttack()) return true;
  return false;
}

std::vector<std::shared_ptr<DudodPiece>> DudodAttackablePieceList::GetAttackablePieces() const {
  std::vector<std::shared_ptr<DudodPiece>> out;
  // The lock keeps the piece alive through the test, and the returned pointer for as long as the
  // caller holds it.
  for (const auto& weak : pieces_)
    if (auto p = weak.lock(); p && p->CanAttack()) out.push_back(std::move(p));
  return out;
}

}  // namespace Vavovi::Game
