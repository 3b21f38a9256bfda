#pragma once
// The moves that finish a line of three: one main piece shifted a cell
// beside two of its kind already in line. The board is scanned row by row,
// each row left to right, with the same sixteen checks at every cell, and
// the moves are listed as found, a move found twice listed twice: the skill
// that makes hinted moves for the player takes them from this list, so its
// order is part of every replay.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/board/board_layer.h"

namespace Vavovi::Game {

class PieceMoveHint {
public:
  std::vector<Int2> Matchings;
  std::int32_t FromU = 0, FromV = 0;
  std::int32_t ToU = 0, ToV = 0;
  Infos::DirectionType MoveDirection = Infos::DirectionType::None;
  std::string MatchKey;

  // Whether the mover and both partners still stand on the main layer.
  // Their kinds are not compared again: a hint stays until the next
  // calculation, even where another piece has moved into its cells.
  bool IsOnBoard(const DudodBoard& board) const;
};

class PieceMoveHintCollection {
public:
  std::vector<std::unique_ptr<PieceMoveHint>> Hints;

  void Calculate(DudodBoard& board, bool mustBeMyArea, bool skipReplay);
  void Clear() { Hints.clear(); }
  // The hint to show, chosen with the number the board drew when the step
  // began, so showing a hint takes nothing from the game's random sequence.
  PieceMoveHint* GetBestHint(DudodBoard& board);
  bool ShowHints(DudodBoard& board);

private:
  void AddHint(const DudodPiece& p1, const DudodPiece& p2, const DudodPiece& pMove, Infos::DirectionType dir,
               const std::string& matchKey);

  std::vector<PieceMoveHint*> temps_;
};

}  // namespace Vavovi::Game
