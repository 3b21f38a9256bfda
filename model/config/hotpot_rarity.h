#pragma once
// The rarity pick of random hotpots over the weights of a HotpotRareConfig
// (the record lives with the core records; its pick is a rule of the
// configurations that hold it: MatchConfig.NpcHotpotConfig and the reward
// pool entries).
#include <memory>

#include "framework/foundation/text.h"
#include "model/core/hotpot_records.h"
#include "model/core/rare_value.h"
#include "model/pets/hotpot_rules.h"
#include "model/pets/model_random.h"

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
RareValue GetRandomRareValue(const HotpotRareConfig& config, IModelRandom& random);

// ---- random hotpots ----

// With rates that exist: a rarity drawn by them (one draw), then a kind of
// that rarity by weight (one draw). Without rates, or all of them 0 or
// below: a kind by weight among the available ones (one draw).
Vessa::NullableString GetRandomHotpotKey(IModelRandom& rnd, const HotpotRareConfig* hotpotConfig);

// A new hotpot slot holding the kind of that key: HasHotpot, its cooking
// time scaled by DudodGameConfig::Default()'s time scale (1 without one)
// and truncated. Null for no key or a key that names no kind.
std::shared_ptr<HotpotSlotItem> MakeHotpotSlot(const Vessa::NullableString& key);

// A slot of GetRandomHotpotKey's kind (the same draws).
std::shared_ptr<HotpotSlotItem> CreateRandomHotpotSlot(IModelRandom& rnd, const HotpotRareConfig* hotpotConfig);
std::shared_ptr<HotpotSlotItem> CreateRandomHotpotSlot(IModelRandom& rnd, RareValue rare);

}  // namespace Vavovi::Model
