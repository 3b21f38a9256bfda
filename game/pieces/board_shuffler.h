#pragma once
// Rearranges the food and matchable pieces of the Main layer into a board
// without a ready run of three that offers a move hint, then animates the
// moved pieces from their cells before the first try. Draws only from the
// board's seeded random.
#include <cstdint>
#include <vector>

#include "game/board/board_layer.h"
#include "game/pieces/board_matching.h"
#include "game/pieces/move_hints.h"

namespace Vavovi::Game {

class SmartPieceShuffler {
public:
  static constexpr std::int32_t ShuffleTryCount = 20;
  static constexpr std::int32_t MatchTryCount = 20;

  bool Shuffle(DudodBoard& board);
  // One shuffle with its repair passes; true when no run is left.
  bool DoShuffle(DudodBoard& board);
  void DoSwap(DudodBoard& board, const PieceMatchCollection& matches);

private:
  void ClearAll();

  PieceMoveHintCollection hints_;
  std::vector<PiecePtr> pieceList_;
  std::vector<Int2> positionList_;
  // Each Main piece's cell before the first try, in row order (a list: its
  // order is never walked into game logic, but it stays deterministic).
  std::vector<std::pair<PiecePtr, Int2>> originPositions_;
};

}  // namespace Vavovi::Game
