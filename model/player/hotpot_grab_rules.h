#pragma once
// The hotpots of a player's save that an attacker may grab, in the order a
// battle lists them: the waiting hotpot slots, then the cooking slots whose
// protection is over and whose cooking is not.
#include <memory>
#include <vector>

#include "framework/foundation/datetime.h"
#include "model/battle/match_records.h"
#include "model/player/game_data.h"

namespace Vavovi::Model {

// Hotpot slots: skips null, not HasHotpot and protected slots; an item
// keeps the slot's index and duration. Cooking slots: skips null and not
// HasHotPot ones, and keeps a slot only while `now` lies strictly after its
// protection end and strictly before its finish time; an item keeps the
// slot's index and finish time (its duration stays 0).
std::vector<std::shared_ptr<HotpotBattleItem>> ConvertFromGameData(const GameData& data, Vessa::DateTime now);

}  // namespace Vavovi::Model
