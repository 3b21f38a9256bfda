#pragma once
// Runs of three or more equal, matchable pieces on one layer, found rows
// first (v from the top, u from the left), and the replacement of their
// pieces by the random fills. The collection is what the board's layers
// make through the seam of game/board/board_matching.h.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/board/board_layer.h"
#include "game/board/board_matching.h"

namespace Vavovi::Game {

class PieceMatchCollection;

// One run; made only by the collection.
class PieceMatch {
public:
  explicit PieceMatch(MatchDirection direction) : Direction(direction) {}

  MatchDirection Direction;
  // Left to right, or top to bottom.
  std::vector<PiecePtr> MatchedPieces;
  bool Popped = false;
  std::int32_t PopNum = 0;
  std::int32_t MatchLineNum = 1;
  // The first added piece's type that is not the rainbow key; null when
  // every piece carries the rainbow key.
  std::optional<std::string> TypeId;
  std::int32_t U1 = 0, V1 = 0, U2 = 0, V2 = 0;

  void AddPiece(const PiecePtr& piece);
  bool Contains(const DudodPiece& piece) const;
  // The cell a special piece made from this run goes to: the middle, or the
  // first cell along the run without an energy piece; none when all hold one.
  std::optional<Int2> GetEnergyPiecePosition(const DudodBoard& board) const;

private:
  static bool IsEnergyPiece(const DudodBoard& board, std::int32_t u, std::int32_t v);
};

class PieceMatchCollection final : public IPieceMatchCollection {
public:
  PieceMatchCollection() = default;

  // Makes the layers' CalculateMatches use this collection.
  static void RegisterWithBoard();

  void Calculate(BoardLayer& layer) override;
  std::int32_t MatchCount() const override { return static_cast<std::int32_t>(matches_.size()); }
  bool HasPop() const override { return index_ < matches_.size(); }
  bool Contains(const DudodPiece& piece) const override;
  void DestroyAndReGen(DudodBoard& board, bool mustNormal) override;
  std::int32_t MultipleSiblingPop() const override { return multipleSiblingPop_; }
  void SetMultipleSiblingPop(std::int32_t value) override { multipleSiblingPop_ = value; }

  // Pops the run at the cursor with every run crossing it and makes the
  // special piece its size earns; null when the cursor is past the end (or
  // stood on a popped run, which only moves the cursor on).
  PieceMatch* PopOneStep(DudodBoard& board);
  // The same step as the board calls it.
  bool PopOneStep(DudodBoard& board, Vessa::NullableString& typeId) override;
  // The special pieces a run makes at its energy cell; nothing when no cell
  // of the run is free of energy pieces. The board never makes a line dish.
  void MakeRainbow(const PieceMatch& match, DudodBoard& board);
  void MakeCrossDish(const PieceMatch& match, DudodBoard& board);
  void MakeLineDish(const PieceMatch& match, DudodBoard& board);

  // The runs in discovery order (the live list).
  const std::vector<std::unique_ptr<PieceMatch>>& GetMatches() const { return matches_; }
  // The horizontal and the vertical run a piece joined in the last
  // calculation; null when none.
  PieceMatch* UMatch(const DudodPiece& piece) const;
  PieceMatch* VMatch(const DudodPiece& piece) const;

private:
  // The run references of the pieces in runs; each is kept alive by its
  // run's MatchedPieces, so an address here never names another piece.
  struct Link {
    const DudodPiece* Piece;
    PieceMatch* U;
    PieceMatch* V;
  };
  Link* LinkOf(const DudodPiece* piece);
  const Link* LinkOf(const DudodPiece* piece) const;
  std::unique_ptr<PieceMatch> GetMatch(BoardLayer& layer, DudodPiece* start, bool vertical);
  void PopMatch(DudodBoard& board, PieceMatch* match);
  void MakeDish(const PieceMatch& match, DudodBoard& board, Infos::DishTypes dishType);

  std::vector<std::unique_ptr<PieceMatch>> matches_;
  std::vector<Link> links_;
  std::size_t index_ = 0;
  std::int32_t multipleSiblingPop_ = 0;
};

}  // namespace Vavovi::Game
