#pragma once
// The clock of the board's per-cell fact cache. Every write to something a
// cached cell fact is computed from (a layer's cell, a piece's row, wrap,
// dish, hit points, power flag, place or dynamic behaviour) ticks it, after
// the write; a cell's facts are read only while their stamp equals the
// clock. One clock for the process: a write to any piece ages every
// board's facts, which costs a recomputation, never a stale answer. Main
// thread only, as every board and piece state is.
#include <cstdint>

namespace Vavovi::Game::CellFactClock {

inline std::uint64_t Current = 1;

inline std::uint64_t Now() { return Current; }
inline void Tick() { ++Current; }

}  // namespace Vavovi::Game::CellFactClock
