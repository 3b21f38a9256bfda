#pragma once
// Hotpots for a battle: a random one with a finish time (what a computer
// opponent's base holds) and the ones a player's save leaves open to a grab.
// The drawing rules take the caller's random source and draw exactly as
// stated; the time rules take the server's now.
#include <cstdint>
#include <memory>
#include <optional>

#include "framework/foundation/datetime.h"
#include "framework/foundation/numeric.h"
#include "model/battle/match_records.h"
#include "model/config/game_config.h"
#include "model/config/hotpot_rarity.h"
#include "model/core/model_data.h"
#include "model/pets/hotpot_info.h"
#include "model/pets/hotpot_rules.h"
#include "model/pets/model_random.h"

namespace Vavovi::Model {

namespace Internal {

// The item for `key` finishing `seconds` of game time (scaled by the game
// configuration, 1 without one, and truncated) after `now`.
std::shared_ptr<HotpotBattleItem> MakeTimedHotpot(const Vessa::NullableString& key, std::int32_t seconds,
                                                  Vessa::DateTime now);

// The kind's cooking time (as stored, even negative); none when the key
// names no kind.
std::optional<std::int32_t> CookingSecondsOf(const Vessa::NullableString& key);

}  // namespace Internal

// A kind drawn by weight among the available ones (one draw); with
// `randomDuration` one more draw d sets the time to h + (int)(d * h) for
// h = cooking time / 2, so it lies in [h, 2h). d is the source's float
// widened to double. Null, with no second draw, when nothing is picked.
std::shared_ptr<HotpotBattleItem> CreateRandomHotpot(IModelRandom& rnd, Vessa::DateTime now, bool randomDuration);

// The same with the computer opponents' rarity rates (a rarity draw, then a
// kind draw; see GetRandomHotpotKey); with `randomDuration` the time is
// (int)(c * 0.8 + c * 0.2 * d) in double for cooking time c, in [80 %, 100 %).
std::shared_ptr<HotpotBattleItem> CreateRandomHotpot(IModelRandom& rnd, const HotpotRareConfig* npcHotpotConfig,
                                                     Vessa::DateTime now, bool randomDuration);

}  // namespace Vavovi::Model
