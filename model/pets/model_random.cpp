#include "model/pets/model_random.h"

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
