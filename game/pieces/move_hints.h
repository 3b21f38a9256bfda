#pragma once
// Single-cell moves on the Main layer that would complete a run of three
// with a pair already in line, in discovery order (rows 0 to H - 2 outer,
// columns 0 to W - 2 inner, sixteen checks per cell). Duplicates are kept:
// the ability that carries out hinted moves follows this list's order.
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

  // The mover and both partners still have Main pieces (types untested).
  bool IsOnBoard(const DudodBoard& board) const;
};

class PieceMoveHintCollection {
public:
  std::vector<std::unique_ptr<PieceMoveHint>> Hints;

  void Calculate(DudodBoard& board, bool mustBeMyArea, bool skipReplay);
  void Clear() { Hints.clear(); }
  // Picks with the board's last random value; draws nothing.
  PieceMoveHint* GetBestHint(DudodBoard& board);
  bool ShowHints(DudodBoard& board);

private:
  void AddHint(const DudodPiece& p1, const DudodPiece& p2, const DudodPiece& pMove, Infos::DirectionType dir,
               const std::string& matchKey);

  std::vector<PieceMoveHint*> temps_;
};

}  // namespace Vavovi::Game
