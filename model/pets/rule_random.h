#pragma once
// The random source that the model's drawing rules (hotpot picks, periodic
// counters, share links) take from their caller. The server passes its own
// seeded generator (Vessa::Helpers::SeededRandom); tests pass a scripted one
// to pin the number and order of draws.
#include <algorithm>
#include <concepts>
#include <cstdint>

namespace Vavovi::Model {

// NextFloat(): one draw, a float in [0, 1). Range(min, max): one draw, an
// integer in [min, max) (min when they are equal).
template <class R>
concept RuleRandom = requires(R& r, std::int32_t n) {
  { r.NextFloat() } -> std::same_as<float>;
  { r.Range(n, n) } -> std::same_as<std::int32_t>;
};

// A whole number in [0, count): always exactly one draw, so a count of 0 or
// below (data that switches a table off) still keeps the sequence in step;
// it answers 0. The generator's float range can round up to its end for
// large counts, hence the clamp.
template <RuleRandom R>
std::int32_t NextBelow(R& rnd, std::int32_t count) {
  const std::int32_t pick = rnd.Range(0, count > 0 ? count : 0);
  return count > 0 ? std::clamp(pick, 0, count - 1) : 0;
}

}  // namespace Vavovi::Model
