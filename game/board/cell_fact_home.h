#pragma once
// How a write reaches the board's per-cell fact cache. The board keeps, for
// each storage cell, the answers of its cell queries until something they
// are computed from changes; each write marks stale the facts of the cells
// it feeds, after writing:
// - a layer's cell (BoardLayer::StoreCell): that cell, and for the Main and
//   Up layers, when the write moved the cell's obstacle answer, the four
//   beside it, whose beside-obstacle reads that answer and nothing else of
//   the cell;
// - a piece's row, wrap, dish, hit points, power flag, dynamic behaviour or
//   place: the same cells around the cell it sits on, and for a move the
//   cell it left too;
// - the layers made again (InitializeLayer): every cell.
// A piece reaches the board whose grid holds it through the board's home,
// held weakly: the board may go while the piece lives on elsewhere, and a
// piece that no grid holds feeds no facts. Main thread only, as every board
// and piece state is.
namespace Vavovi::Game {

class DudodBoard;

struct CellFactHome {
  DudodBoard* Board = nullptr;
};

}  // namespace Vavovi::Game
