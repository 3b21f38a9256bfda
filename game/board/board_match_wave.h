#pragma once
// A wave of match pops that changes nothing. ActionInit notes the Main
// layer (each cell's piece with its Hp and wrap) when it finds matches to
// pop; when the wave is over and cells wait for the refill, MatchPop asks
// whether the layer is still exactly as noted: then the matches are ones
// nothing can pop, and going back to ActionInit would find them again for
// ever without refilling the emptied cells.

namespace Vavovi::Game {

class DudodBoard;

void NoteMatchWaveStart(const DudodBoard& board);
// True when the noted layer is unchanged; the note is dropped either way.
bool MatchWaveChangedNothing(const DudodBoard& board);
void DropMatchWaveNote(const DudodBoard& board);

}  // namespace Vavovi::Game
