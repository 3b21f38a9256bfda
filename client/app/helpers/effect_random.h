#pragma once
// Draws of the effects' random source with both ends included, as the
// scene effects and the effect actors scatter and tilt: EffectRandom's own
// float range leaves out its upper end.
#include "platform/engine/random.h"

namespace Vavovi {

// A uniform value in [min, max], both ends reachable (24 bits of steps).
float RangeInclusive(Engine::EffectRandom& random, float min, float max);

}  // namespace Vavovi
