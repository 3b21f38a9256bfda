#pragma once
// The random source that the shared model's rules draw from: the picks of
// levels, defence setups, hotpots, island rewards, periodic counters and
// fake names. Each rule says how many numbers it draws; the game and the
// server hand them their seeded WELL512 generator (SeededModelRandom) so that
// a replay draws the same numbers, tests a scripted source
// (testing/scripted_random.h) that pins the number and order of
// draws.
#include <cstdint>

#include "framework/foundation/seeded_random.h"

namespace Vavovi::Model {

class IModelRandom {
public:
  virtual ~IModelRandom() = default;
  // One draw: a float in [0, 1).
  virtual float NextFloat() = 0;
  // 0 to max - 1; 0 for a max of 1 or less. One draw, even then.
  virtual std::int32_t Next(std::int32_t max) = 0;
  // min to max - 1; min when max is not above it. One draw, even then.
  virtual std::int32_t Next(std::int32_t min, std::int32_t max) = 0;
};

// A whole number in [0, count): always exactly one draw, asked as
// Next(0, count) with a count of 0 or below taken as 0, so that data which
// switches a table off keeps the sequence in step; it answers 0 then. The
// answer is kept inside the bounds whatever the source answers.
std::int32_t NextBelow(IModelRandom& rnd, std::int32_t count);

// The rules' view of a seeded generator (not owned: it must outlive this).
class SeededModelRandom final : public IModelRandom {
public:
  explicit SeededModelRandom(Vessa::Helpers::SeededRandom& random) : random_(random) {}
  float NextFloat() override { return random_.NextFloat(); }
  std::int32_t Next(std::int32_t max) override { return Next(0, max); }
  std::int32_t Next(std::int32_t min, std::int32_t max) override;

private:
  Vessa::Helpers::SeededRandom& random_;
};

}  // namespace Vavovi::Model
