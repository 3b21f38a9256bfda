#pragma once
// The rarity pick of random hotpots over the weights of a HotpotRareConfig
// (the record lives with the core records; its pick is a rule of the
// configurations that hold it: MatchConfig.NpcHotpotConfig and the reward
// pool entries).
#include "framework/foundation/seeded_random.h"
#include "model/core/hotpot_records.h"
#include "model/core/rare_value.h"

namespace Vavovi::Model {

// True when at least one weight is above 0.
bool HotpotRareExist(const HotpotRareConfig& config);

// The rarity of a draw r in [0, sum of the weights): Normal when
// r < HotpotRate_N; else, with HotpotRate_N taken off, Rare when the rest is
// below HotpotRate_R; else, with that taken off too, Epic when below
// HotpotRate_SR; else Legend. All in float, subtracting weight by weight
// rather than comparing with running sums: the two differ in the last bit.
RareValue PickHotpotRareValue(const HotpotRareConfig& config, float r);

// Draws r = u × (N + R + SR + SSR) in float, u the generator's next uniform
// number in [0, 1), and picks by it.
RareValue GetRandomRareValue(const HotpotRareConfig& config, Vessa::Helpers::SeededRandom& random);

}  // namespace Vavovi::Model
