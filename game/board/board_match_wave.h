#pragma once
// A wave of match pops that changes nothing. ActionInit notes the Main
// layer (each cell's piece with its Hp and wrap) when it finds matches to
// pop; when the wave is over and cells wait for the refill, MatchPop asks
// whether the layer is still exactly as noted: then the matches are ones
// nothing can pop, and going back to ActionInit would find them again for
// ever without refilling the emptied cells.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/rules/rule_enums.h"

namespace Vavovi::Game {

class DudodPiece;

// A cell holds its piece weakly: the note must not keep a popped piece (and
// its view) alive past the moment the board lets it go, which the frames
// could see.
struct MatchWaveCell {
  std::weak_ptr<DudodPiece> Piece;
  // Whether the cell held a piece: one that has gone since is a change.
  bool Held = false;
  std::int32_t Hp = 0;
  Infos::PieceWrapType Wrap{};
};

// The Main layer as a wave of matches starts, row by row; empty without
// layers.
using MatchWaveNote = std::vector<MatchWaveCell>;

// What a cell shows, whichever piece shows it: a refill that brings back
// the same kinds looks the same though its pieces are new.
struct MainLayerLookCell {
  bool Held = false;
  std::string Kind;
  std::int32_t Hp = 0;
  Infos::PieceWrapType Wrap{};
  bool Energy = false;
  bool operator==(const MainLayerLookCell&) const = default;
};

// The Main layer as a wave of matches leaves it, row by row. A settling
// that comes back to a look it has already left matches, pops and refills
// the same way for ever (a spawn point whose library holds one kind above
// a run of its empty cells): its refill is the last.
using MainLayerLook = std::vector<MainLayerLookCell>;

}  // namespace Vavovi::Game
