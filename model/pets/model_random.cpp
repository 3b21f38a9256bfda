#include "model/pets/model_random.h"

#include <algorithm>

namespace Vavovi::Model {

std::int32_t SeededModelRandom::Next(std::int32_t min, std::int32_t max) {
  // The draw happens whatever the bounds, so that the number of draws of a
  // rule never depends on the data.
  const std::int32_t v = random_.Range(min, max);
  if (max <= min) return min;
  // The generator's single-precision range can round up onto its end (and
  // saturate for bounds near the 32-bit limits): keep it inside.
  if (v < min) return min;
  if (v >= max) return max - 1;
  return v;
}

}  // namespace Vavovi::Model

namespace Vavovi::Model {

std::int32_t NextBelow(IModelRandom& rnd, std::int32_t count) {
  const std::int32_t pick = rnd.Next(0, count > 0 ? count : 0);
  return count > 0 ? std::clamp(pick, 0, count - 1) : 0;
}

}  // namespace Vavovi::Model
