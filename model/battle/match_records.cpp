/*
 * Builds battle hotpots from a player's waiting and cooking slots and reads the rarity of their
 * kind. Both constructors copy the slot's key and index, so that an item can be matched to its
 * slot again.
 */
#include "model/battle/match_records.h"

#include <algorithm>
#include <cstdint>

#include "model/core/hotpot_records.h"
#include "model/pets/hotpot_info.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(BattleMatchInfo, "Vavovi.Model.BattleMatchInfo", nullptr)
VESSA_DEFINE_TYPE(PerfectProtectInfo, "Vavovi.Model.PerfectProtectInfo", nullptr)
VESSA_DEFINE_TYPE(HotpotBattleItem, "Vavovi.Model.HotpotBattleItem", nullptr)
VESSA_DEFINE_TYPE(BattleBriefInfo, "Vavovi.Model.BattleBriefInfo", nullptr)
VESSA_DEFINE_TYPE(BattleMatchChallengeInfo, "Vavovi.Model.BattleMatchChallengeInfo", nullptr)


RareValue HotpotBattleItem::GetRare() const {
  const auto info = GetHotpotObject();
  return info ? info->Rare : RareValue::Normal;
}

// FinishTime keeps its default here, so read it only when HasFinishTime is set.
HotpotBattleItem::HotpotBattleItem(const HotpotSlotItem& slot, std::int32_t index)
    : IsCookingHotpot(false), Index(index), Hotpot(slot.Hotpot), HasFinishTime(false), Duration(slot.Duration) {}

HotpotBattleItem::HotpotBattleItem(const CookingSlotItem& slot, std::int32_t index, Vessa::DateTime now)
    : IsCookingHotpot(true), Index(index), Hotpot(slot.Hotpot), HasFinishTime(true), FinishTime(slot.FinishTime) {
  // Whole seconds, truncated toward zero; integer division of the ticks
  // does exactly that.
  const std::int64_t seconds = (slot.FinishTime.Ticks() - now.Ticks()) / Vessa::TimeSpan::TicksPerSecond;
  // The cap is applied in 64 bits, before the narrowing cast, so a very distant finish gives
  // INT32_MAX instead of wrapping. With 90.7 s left the result is 90.
  Duration = seconds <= 0 ? 0 : static_cast<std::int32_t>(std::min<std::int64_t>(seconds, INT32_MAX));
}

}  // namespace Vavovi::Model
