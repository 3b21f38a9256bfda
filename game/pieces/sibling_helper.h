#pragma once
// Neighbour cells of a board cell in a fixed order: above first, then
// clockwise. Pops, blasts, area growth and behaviours walk these lists, so
// the order decides effect delays and the order of draws. Cells off the
// board are produced like any other; every caller tests what it receives.
#include <array>
#include <cstddef>
#include <cstdint>

#include "game/board/dudod_tile.h"

namespace Vavovi::Helpers {

struct SiblingHelper {
  using Int2 = Game::Int2;

  // (dU, dV); rows count from the top, so dV = -1 is the row above.
  static constexpr std::array<Int2, 8> Sibling8Offsets{{
      {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1},
  }};
  static constexpr std::array<Int2, 9> Sibling8OffsetsAndSelf{{
      {0, 0}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1},
  }};
  static constexpr std::array<Int2, 4> Sibling4Offsets{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
  static constexpr std::array<Int2, 5> Sibling4OffsetsAndSelf{{{0, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}}};

  static constexpr std::array<Int2, 8> GetSibling8(std::int32_t u, std::int32_t v) {
    return Offset(Sibling8Offsets, u, v);
  }
  static constexpr std::array<Int2, 9> GetSibling8AndSelf(std::int32_t u, std::int32_t v) {
    return Offset(Sibling8OffsetsAndSelf, u, v);
  }
  static constexpr std::array<Int2, 4> GetSibling4(std::int32_t u, std::int32_t v) {
    return Offset(Sibling4Offsets, u, v);
  }
  static constexpr std::array<Int2, 5> GetSibling4AndSelf(std::int32_t u, std::int32_t v) {
    return Offset(Sibling4OffsetsAndSelf, u, v);
  }

private:
  template <std::size_t N>
  static constexpr std::array<Int2, N> Offset(const std::array<Int2, N>& offsets, std::int32_t u, std::int32_t v) {
    std::array<Int2, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = {u + offsets[i].x, v + offsets[i].y};
    return out;
  }
};

}  // namespace Vavovi::Helpers
