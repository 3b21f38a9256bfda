/*
 * Lifts the movable pieces off the layer, sets them back on shuffled cells and breaks leftover
 * runs with random swaps. Only a try that ends without runs reaches the hint test, and the first
 * try to pass both ends the search. The cells recorded at the start outlive the tries, while the
 * piece and cell lists are rebuilt by each one. A failed call leaves the pieces as the last try
 * placed them and animates nothing.
 */
#include "game/pieces/board_shuffler.h"

#include "framework/foundation/random_helper.h"
#include "game/board/dudod_board.h"

namespace Vavovi::Game {

void SmartPieceShuffler::ClearAll() {
  hints_.Clear();
  pieceList_.clear();
  positionList_.clear();
  originPositions_.clear();
}

bool SmartPieceShuffler::Shuffle(DudodBoard& board) {
  ClearAll();
  if (!board.HasLayers()) return false;
  BoardLayer& main = board.LayerMain();
  // Recorded before the first try, because every try really moves the pieces and U() and V() then
  // give the new cell.
  for (std::int32_t v = 0; v < main.SizeV(); ++v)
    for (std::int32_t u = 0; u < main.SizeU(); ++u)
      if (PiecePtr p = main.GetPieceShared(u, v)) originPositions_.push_back({p, {p->U(), p->V()}});
  bool result = false;
  for (std::int32_t attempt = 0; attempt < ShuffleTryCount && !result; ++attempt) {
    if (!DoShuffle(board)) continue;
    hints_.Calculate(board, true, true);
    if (hints_.Hints.empty()) continue;
    for (const PiecePtr& piece : pieceList_) {
      for (const auto& [p, origin] : originPositions_) {
        if (p != piece) continue;
        if (piece->PieceView && piece->PieceView->IsAlive())
          piece->PieceView->FakeMove(board, origin.x, origin.y, 0.8f, Engine::Ease::InOutQuad);
        break;
      }
    }
    result = true;
  }
  ClearAll();
  return result;
}

bool SmartPieceShuffler::DoShuffle(DudodBoard& board) {
  pieceList_.clear();
  positionList_.clear();
  BoardLayer& main = board.LayerMain();
  for (std::int32_t v = 0; v < main.SizeV(); ++v) {
    for (std::int32_t u = 0; u < main.SizeU(); ++u) {
      const DudodPiece* p = main.GetPiece(u, v);
      // Skipped pieces keep their cells, and those cells stay out of positionList_, so no shuffled
      // piece is set onto them.
      if (!p || !(p->IsFood() || p->CanMatch())) continue;
      pieceList_.push_back(main.PickPiece(u, v));
      positionList_.push_back({u, v});
    }
  }
  // Only the cells are shuffled. Both lists grew together, so index i still pairs one lifted piece
  // with one freed cell.
  Vessa::Helpers::RandomHelper::Shuffle(positionList_, board.Random());
  for (std::size_t i = 0; i < pieceList_.size(); ++i)
    main.SetPiece(positionList_[i].x, positionList_[i].y, pieceList_[i], false, Engine::Ease::OutBack, 0, 0, false,
                  nullptr);
  for (std::int32_t pass = 0; pass < MatchTryCount; ++pass) {
    PieceMatchCollection matches;
    matches.Calculate(main);
    if (matches.MatchCount() < 1) return true;
    DoSwap(board, matches);
  }
  return false;
}

void SmartPieceShuffler::DoSwap(DudodBoard& board, const PieceMatchCollection& matches) {
  BoardLayer& main = board.LayerMain();
  for (const auto& m : matches.GetMatches()) {
    for (const PiecePtr& piece : m->MatchedPieces) {
      const auto index = board.Random().Range(0, static_cast<std::int32_t>(pieceList_.size()));
      PiecePtr other = pieceList_[static_cast<std::size_t>(index)];
      // Both cells are read before anything is lifted, since the two sets below exchange them.
      const Int2 a{piece->U(), piece->V()};
      const Int2 b{other->U(), other->V()};
      // Both are on the layer: every shuffled piece was set back on it.
      main.PickPiece(a.x, a.y);
      main.PickPiece(b.x, b.y);
      main.SetPiece(a.x, a.y, other, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
      main.SetPiece(b.x, b.y, piece, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
    }
  }
}

}  // namespace Vavovi::Game
