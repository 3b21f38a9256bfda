#pragma once
// The pieces of one side that may attack in that side's attack phase. The
// list is rebuilt when the phase starts and emptied at each new step; in
// between, a listed piece that has attacked or left the board is skipped,
// because it no longer can attack.
#include <memory>
#include <vector>

#include "game/board/board_fwd.h"
#include "model/pets/board_enums.h"

namespace Vavovi::Game {

class DudodAttackablePieceList {
public:
  DudodAttackablePieceList(DudodBoard& board, Model::PlayerSides side) : board_(&board), side_(side) {}

  DudodBoard& Board() const { return *board_; }
  Model::PlayerSides Side() const { return side_; }

  // Every Main-layer piece of the side (Attacker pieces for the player,
  // Defender pieces for the defender) that can attack, column by column.
  void CollectAttackablePieces();
  void Clear() { pieces_.clear(); }
  bool ContainsAttackablePiece() const;
  // The listed pieces that can still attack, in list order, tested now.
  std::vector<std::shared_ptr<DudodPiece>> GetAttackablePieces() const;

private:
  DudodBoard* board_;
  Model::PlayerSides side_;
  // Held weakly: a piece destroyed since the collection is simply gone.
  std::vector<std::weak_ptr<DudodPiece>> pieces_;
};

}  // namespace Vavovi::Game
