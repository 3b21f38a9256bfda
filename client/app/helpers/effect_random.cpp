#include "client/app/helpers/effect_random.h"

namespace Vavovi {

float RangeInclusive(Engine::EffectRandom& random, float min, float max) {
  constexpr int kSteps = 1 << 24;
  // kSteps + 1 outcomes, so the last one is max itself.
  const int k = random.Range(0, kSteps + 1);
  if (k == kSteps) return max;
  return min + (max - min) * (static_cast<float>(k) / static_cast<float>(kSteps));
}

}  // namespace Vavovi
