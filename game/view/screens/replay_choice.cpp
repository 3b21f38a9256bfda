/*
 * Narrows a level's stored replays to those that can be played and picks one by a random number.
 * GetPrimaryReplayItem first compares the level of the whole collection, then passes each record
 * that is present through IsReplayWatchable and indexes what is left. Nothing is kept between
 * calls and the data is only read.
 */
#include "game/view/screens/replay_choice.h"

#include <vector>

#include "game/board/dudod_board.h"
#include "model/battle/battle_enums.h"

namespace Vavovi::Game {

bool IsReplayWatchable(const Model::ReplayInfo& record, std::string_view levelKey, std::int32_t version) {
  if (!record.Level || *record.Level != levelKey) return false;
  if (record.Version != version) return false;
  if (record.Steps.size() > kMaxReplaySteps) return false;
  for (const auto& step : record.Steps) {
    // One null step refuses the whole record; the test has to come before Action, U and V are read
    // through the pointer.
    if (!step) return false;
    if (step->Action > static_cast<std::uint8_t>(Model::ReplayActionType::FireAndFinishStep)) return false;
    if (step->U >= DudodBoard::BoardSizeU || step->V >= DudodBoard::BoardSizeVAll) return false;
  }
  return true;
}

std::shared_ptr<Model::PlayerReplayItem> GetPrimaryReplayItem(const Model::PlayerReplayData* data,
                                                               std::string_view levelKey, std::int32_t version,
                                                               float random01) {
  if (!data || !data->Id || *data->Id != levelKey) return nullptr;
  std::vector<std::shared_ptr<Model::PlayerReplayItem>> candidates;
  for (auto it = data->Replays.rbegin(); it != data->Replays.rend(); ++it) {
    const auto& item = *it;
    if (item && item->Record && IsReplayWatchable(*item->Record, levelKey, version)) candidates.push_back(item);
  }
  if (candidates.empty()) return nullptr;
  const auto count = static_cast<std::int64_t>(candidates.size());
  // A value outside [0, 1] from the random source stays a valid index.
  const float clamped = random01 < 0 ? 0 : (random01 > 1 ? 1 : random01);
  // With three candidates 0.34 gives 1.02, so index 1; 1.0 gives 3, which the next line pulls back
  // to 2.
  auto index = static_cast<std::int64_t>(clamped * static_cast<float>(count));
  if (index >= count) index = count - 1;
  return candidates[static_cast<std::size_t>(index)];
}

}  // namespace Vavovi::Game
