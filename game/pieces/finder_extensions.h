#pragma once
// Seeded picks of board pieces and cells for skills, actions, placers and
// attacks. Every operation draws from the generator it is handed, in a
// fixed order, so the conditions, their order, the counts passed on and the
// area modes are all part of the replay contract. Results are read at once
// into vectors; reading them again makes no query and no draw.
#include <concepts>
#include <cstdint>
#include <functional>
#include <vector>

#include "framework/foundation/seeded_random.h"
#include "game/board/dudod_board.h"
#include "game/pieces/layerd_filter.h"

namespace Vavovi::Game {

// The stick seam of the stick-food search: the type key of the stick piece
// at slot i (0 is the top, the piece put on last); null past the stick's end.
using StickTypeIdAt = std::function<NullableKey(std::int32_t slot)>;

struct PieceFinderExtensions {
  using Pieces = std::vector<PiecePtr>;
  using Cells = std::vector<Int2>;
  using Random = Vessa::Helpers::SeededRandom;
  using AreaModes = Model::AreaModes;

  // Layered picks over the board's own area-filtered walks (column order).
  template <class... C>
    requires(sizeof...(C) >= 1 && sizeof...(C) <= 5 && (std::convertible_to<const C&, PiecePredicate> && ...))
  static Pieces FindMainPieces(const DudodBoard& board, std::int32_t count, Random& random, AreaModes areaMode,
                               const C&... conditions) {
    return Helpers::LayerdFilter::Filter<PiecePtr>(MainPiecesOp(board, areaMode), random, count,
                                                   PiecePredicate(conditions)...);
  }
  // One condition: note that the area mode comes after it.
  static Cells FindPositions(const DudodBoard& board, std::int32_t count, Random& random,
                             const CellPredicate& condition1, AreaModes areaMode);
  template <class... C>
    requires(sizeof...(C) >= 2 && sizeof...(C) <= 5 && (std::convertible_to<const C&, CellPredicate> && ...))
  static Cells FindPositions(const DudodBoard& board, std::int32_t count, Random& random, AreaModes areaMode,
                             const C&... conditions) {
    return Helpers::LayerdFilter::Filter<Int2>(PositionsOp(board, areaMode), random, count,
                                               CellPredicate(conditions)...);
  }

  // The pieces a new energy piece replaces: replacement levels 3, 2, 1, then
  // the hinted type, then any food; never operating or energy pieces.
  static Pieces FindPiecesToReplaceEnergy(const DudodBoard& board, Random& random, std::int32_t count,
                                          AreaModes areaMode, const NullableKey& typeHint);
  static Pieces FindPiecesToReplaceEnergy(const DudodBoard& board, Random& random, std::int32_t count,
                                          AreaModes areaMode, const PiecePredicate& condition,
                                          const NullableKey& typeHint);
  // A filter of filters: each condition's whole five-layer pick is one
  // outer layer, shuffled again.
  static Pieces FindPiecesToReplaceEnergy(const DudodBoard& board, Random& random, std::int32_t count,
                                          AreaModes areaMode, const PiecePredicate& condition1,
                                          const PiecePredicate& condition2, const NullableKey& typeHint);
  static Pieces FindPiecesToReplaceEnergy(const DudodBoard& board, Random& random, std::int32_t count,
                                          AreaModes areaMode, const PiecePredicate& condition1,
                                          const PiecePredicate& condition2, const PiecePredicate& condition3,
                                          const NullableKey& typeHint);
  // The defender's two-layer pick: the hinted type, then any food.
  static Pieces FindPiecesToReplaceEnergyDefend(const DudodBoard& board, Random& random, std::int32_t count,
                                                AreaModes areaMode, const NullableKey& typeHint);

  // Fixed-purpose cell searches: parts searched in order, each sorted on
  // the row alone (stable), concatenated, repeats kept.
  static Cells FindObstaclePositionsAreaMode(const DudodBoard& board, Random& random);
  static Cells FindToExpandArea(const DudodBoard& board, Random& random, std::int32_t count);
  static Cells FindAreaFromTop(const DudodBoard& board, Random& random, std::int32_t count);
  static Cells FindAreaAcross(const DudodBoard& board, Random& random, std::int32_t count);
  static Cells FindAreaFar(const DudodBoard& board, Random& random, std::int32_t count);
  static Cells FindTargetPositions(const DudodBoard& board, Random& random);
  static Cells FindTargetPositionsAreaMode(const DudodBoard& board, Random& random);
  static Cells FindTargetPositionsFar(const DudodBoard& board, Random& random);
  static Cells FindTargetPositionsFarAreaMode(const DudodBoard& board, Random& random);
  static Cells FindTargetPositionsForLock(const DudodBoard& board, Random& random, std::int32_t power);
  static Cells FindTargetPositionsForLockAreaMode(const DudodBoard& board, Random& random, std::int32_t power);
  static Cells FindTargetPositionsForLockFar(const DudodBoard& board, Random& random, std::int32_t power);
  static Cells FindTargetPositionsForLockFarAreaMode(const DudodBoard& board, Random& random, std::int32_t power);

  // One board food to strike for each of the first `count` stick slots:
  // distinct cells in slot order, up to 10 tries per slot.
  static Cells FindStickFoodAttackPositions(const DudodBoard& board, Random& random, bool attackTarget,
                                            std::int32_t count, const StickTypeIdAt& stickTypeIdAt);

private:
  static Helpers::LayerdFilterOperation<PiecePtr, PiecePredicate> MainPiecesOp(const DudodBoard& board,
                                                                               AreaModes areaMode);
  static Helpers::LayerdFilterOperation<Int2, CellPredicate> PositionsOp(const DudodBoard& board,
                                                                         AreaModes areaMode);
};

}  // namespace Vavovi::Game
