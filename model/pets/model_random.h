#pragma once
// The random source that the shared model's rules draw from. They need only a
// whole number below a bound and one in a range, and each rule says how many
// it draws; the game hands them its seeded WELL512 generator so that a
// replay draws the same numbers.
#include <cstdint>

#include "framework/foundation/seeded_random.h"

namespace Vavovi::Model {

class IModelRandom {
public:
  virtual ~IModelRandom() = default;
  // 0 to max - 1; 0 for a max of 1 or less. One draw, even then.
  virtual std::int32_t Next(std::int32_t max) = 0;
  // min to max - 1; min when max is not above it. One draw, even then.
  virtual std::int32_t Next(std::int32_t min, std::int32_t max) = 0;
};

// The rules' view of a seeded generator (not owned: it must outlive this).
class SeededModelRandom final : public IModelRandom {
public:
  explicit SeededModelRandom(Vessa::Helpers::SeededRandom& random) : random_(random) {}
  std::int32_t Next(std::int32_t max) override { return Next(0, max); }
  std::int32_t Next(std::int32_t min, std::int32_t max) override;

private:
  Vessa::Helpers::SeededRandom& random_;
};

}  // namespace Vavovi::Model
