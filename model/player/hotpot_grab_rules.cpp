/*
 * Lists the hotpots in a player's save that can be grabbed at a given moment. Finished hotpots
 * come first, then those still cooking; each part keeps slot order and counts Index from 0, so
 * IsCookingHotpot is needed to tell equal indexes apart.
 */
#include "model/player/hotpot_grab_rules.h"

#include <cstddef>
#include <cstdint>

namespace Vavovi::Model {

std::vector<std::shared_ptr<HotpotBattleItem>> ConvertFromGameData(const GameData& data, Vessa::DateTime now) {
  std::vector<std::shared_ptr<HotpotBattleItem>> out;
  for (std::size_t i = 0; i < data.HotpotSlots.size(); ++i) {
    const auto& slot = data.HotpotSlots[i];
    if (!slot || slot->State != HotpotSlotStates::HasHotpot || slot->Protection) continue;
    auto item = std::make_shared<HotpotBattleItem>();
    item->Index = static_cast<std::int32_t>(i);
    item->Hotpot = slot->Hotpot;
    item->Duration = slot->Duration;
    out.push_back(std::move(item));
  }
  for (std::size_t j = 0; j < data.CookingSlots.size(); ++j) {
    const auto& slot = data.CookingSlots[j];
    if (!slot || slot->State != CookingSlotStates::HasHotPot) continue;
    // Both ends are excluded: with protection ending at tick 100 and cooking at 200, ticks 101 to
    // 199 qualify.
    if (!(now.Ticks() > slot->ProtectionFinishTime.Ticks() && now.Ticks() < slot->FinishTime.Ticks())) continue;
    auto item = std::make_shared<HotpotBattleItem>();
    item->Index = static_cast<std::int32_t>(j);
    item->IsCookingHotpot = true;
    item->HasFinishTime = true;
    item->FinishTime = slot->FinishTime;
    item->Hotpot = slot->Hotpot;
    out.push_back(std::move(item));
  }
  return out;
}

}  // namespace Vavovi::Model
