/*
 * Reads the time seed once; _seed must stay declared before _rnd, which is built from it.
 */
#include "framework/foundation/seeded_random.h"

namespace Vessa::Helpers {

SeededRandom::SeededRandom() : _seed(RandomWELL::TimeSeed()), _rnd(_seed) {}

}  // namespace Vessa::Helpers
