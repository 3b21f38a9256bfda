#pragma once
// Choosing another player's replay of a level to watch. A replay is that
// player's data: before it is played it must name the level asked for, be
// recorded for the level's present version, hold a bounded number of steps,
// and name only known actions on cells of the board.
#include <cstdint>
#include <memory>
#include <string_view>

#include "model/battle/notify_records.h"
#include "model/battle/replay_records.h"

namespace Vavovi::Game {

// More steps than any game could record.
constexpr std::size_t kMaxReplaySteps = 20000;

bool IsReplayWatchable(const Model::ReplayInfo& record, std::string_view levelKey, std::int32_t version);

// The candidates are the watchable items of `data` from the last to the
// first; the pick is `random01` (in [0, 1]) times their number, truncated,
// and the last one when that equals the number. Null without a candidate
// or when `data` is of another level.
std::shared_ptr<Model::PlayerReplayItem> GetPrimaryReplayItem(const Model::PlayerReplayData* data,
                                                               std::string_view levelKey, std::int32_t version,
                                                               float random01);

}  // namespace Vavovi::Game
