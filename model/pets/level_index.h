#pragma once
// Index arithmetic of the level rules. Levels and start indexes come from
// data and saves, so a level - 1 or a level + start index can leave the
// 32-bit range; every such index is taken in 64 bits and then clamped into
// the 32-bit range, where the clamped list reads treat it as past the end
// (or below the start) as they would the exact value.
#include <algorithm>
#include <cstdint>

namespace Vavovi::Model::LevelIndex {

constexpr std::int32_t Clamp32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}
constexpr std::int32_t Add(std::int32_t a, std::int64_t b) { return Clamp32(static_cast<std::int64_t>(a) + b); }

}  // namespace Vavovi::Model::LevelIndex
